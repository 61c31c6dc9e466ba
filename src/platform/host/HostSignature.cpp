/*
 * Reads a signature from left to right through a view that takeType shortens by one type at a
 * time, and later matches values against the types found. "(Ljava/lang/String;J)V" gives the
 * parameters String and Long and the result Void. Matching goes by the alternative a value holds,
 * without conversion, so an int32_t does not fit Long.
 */
#include "platform/host/HostSignature.h"

namespace platform {

namespace {

constexpr std::string_view kStringType = "Ljava/lang/String;";

// Reads one type at the front of `text` and drops it from there.
std::optional<HostType> takeType(std::string_view& text) {
    if (text.empty()) return std::nullopt;
    // Tested before the one-letter codes, since String is the one type written as a whole name.
    // Other classes and arrays start with 'L' or '[' and fall to the default below.
    if (text.starts_with(kStringType)) {
        text.remove_prefix(kStringType.size());
        return HostType::String;
    }
    char code = text.front();
    text.remove_prefix(1);
    switch (code) {
        case 'V':
            return HostType::Void;
        case 'Z':
            return HostType::Boolean;
        case 'I':
            return HostType::Int;
        case 'J':
            return HostType::Long;
        case 'F':
            return HostType::Float;
        default:
            return std::nullopt;
    }
}

}  // namespace

std::optional<HostSignature> parseHostSignature(std::string_view signature) {
    if (!signature.starts_with('(')) return std::nullopt;
    signature.remove_prefix(1);
    HostSignature parsed;
    // An unclosed list ends as well: after the 'I' of "(I" the text is empty, takeType returns
    // null and the parse fails.
    while (!signature.starts_with(')')) {
        auto type = takeType(signature);
        // Void is a result type only, so "(V)V" is refused.
        if (!type || *type == HostType::Void) return std::nullopt;
        parsed.parameters.push_back(*type);
    }
    signature.remove_prefix(1);
    auto result = takeType(signature);
    // Text left after the result makes the signature malformed, as the "I" in "()VI" does.
    if (!result || !signature.empty()) return std::nullopt;
    parsed.result = *result;
    return parsed;
}

bool fitsHostType(const HostValue& value, HostType type) {
    switch (type) {
        case HostType::Void:
            return std::holds_alternative<std::monostate>(value);
        case HostType::Boolean:
            return std::holds_alternative<bool>(value);
        case HostType::Int:
            return std::holds_alternative<int32_t>(value);
        case HostType::Long:
            return std::holds_alternative<int64_t>(value);
        case HostType::Float:
            return std::holds_alternative<float>(value);
        case HostType::String:
            // Asked through hostString so that a HostSecret fits a String parameter as well.
            return hostString(value) != nullptr;
    }
    return false;
}

bool argumentsFit(const HostSignature& signature, const std::vector<HostValue>& args) {
    // Equal sizes keep parameters[i] in range below.
    if (args.size() != signature.parameters.size()) return false;
    for (size_t i = 0; i < args.size(); ++i) {
        if (!fitsHostType(args[i], signature.parameters[i])) return false;
    }
    return true;
}

}  // namespace platform
