#pragma once
// One argument or result of a host method, as a JNI call would carry it:
// nothing (void), boolean, int, long, float or a string. A secret string
// (the archive password) travels as `HostSecret` so that whatever records
// host calls can tell it apart and never writes it down.

#include <cstdint>
#include <string>
#include <variant>

namespace platform {

struct HostSecret {
    std::string text;
    bool operator==(const HostSecret&) const = default;
};

using HostValue =
    std::variant<std::monostate, bool, int32_t, int64_t, float, std::string, HostSecret>;

// The text of a string or secret argument, else null.
const std::string* hostString(const HostValue& value);

// A short readable form for journals and logs: none, true, 12, 0.5, the
// string itself, and "<secret>" for a secret.
std::string describeHostValue(const HostValue& value);

}  // namespace platform
