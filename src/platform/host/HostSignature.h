#pragma once
// The JNI method signatures host methods are known by, e.g.
// "(Ljava/lang/String;)V". Only the types a `HostValue` can carry are
// understood; a call is made only when its arguments fit the signature, as
// the JNI would otherwise read garbage.

#include <optional>
#include <string_view>
#include <vector>

#include "platform/host/HostValue.h"

namespace platform {

enum class HostType { Void, Boolean, Int, Long, Float, String };

struct HostSignature {
    std::vector<HostType> parameters;
    HostType result = HostType::Void;
};

// Null for a malformed signature or one with types we cannot carry.
std::optional<HostSignature> parseHostSignature(std::string_view signature);

// Void fits only "nothing"; a string parameter takes a secret too.
bool fitsHostType(const HostValue& value, HostType type);
// Whether the arguments are as many as the parameters and each fits its type.
bool argumentsFit(const HostSignature& signature, const std::vector<HostValue>& args);

}  // namespace platform
