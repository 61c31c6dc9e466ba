/*
 * Reads a HostValue by the alternative it holds, either handing out its text without a copy or
 * turning the value into text for a journal.
 */
#include "platform/host/HostValue.h"

#include <cstdio>

namespace platform {

// The pointer leads into `value` itself, so it is good only while that value lives unchanged.
const std::string* hostString(const HostValue& value) {
    if (const auto* text = std::get_if<std::string>(&value)) return text;
    if (const auto* secret = std::get_if<HostSecret>(&value)) return &secret->text;
    return nullptr;
}

std::string describeHostValue(const HostValue& value) {
    struct Describe {
        std::string operator()(std::monostate) const { return "none"; }
        std::string operator()(bool flag) const { return flag ? "true" : "false"; }
        std::string operator()(int32_t number) const { return std::to_string(number); }
        std::string operator()(int64_t number) const { return std::to_string(number); }
        std::string operator()(float number) const {
            char text[32];
            // %g writes 0.5 as "0.5", where std::to_string would give "0.500000"; with its six
            // significant digits the result fits the buffer easily.
            std::snprintf(text, sizeof text, "%g", static_cast<double>(number));
            return text;
        }
        std::string operator()(const std::string& text) const { return text; }
        // The parameter stays unnamed, as the secret's text must not reach the output.
        std::string operator()(const HostSecret&) const { return "<secret>"; }
    };
    return std::visit(Describe{}, value);
}

}  // namespace platform
