#pragma once
// One call made on an audio backend, as the recording backend keeps it: the
// method's name and its arguments in order, so that a journal can write it
// as it stands and a test can compare it whole.

#include <string>
#include <variant>
#include <vector>

namespace platform {

using AudioArgument = std::variant<bool, float, std::string>;

struct AudioCall {
    std::string name;
    std::vector<AudioArgument> arguments;

    bool operator==(const AudioCall&) const = default;
};

}  // namespace platform
