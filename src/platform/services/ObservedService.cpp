/*
 * Turns a finished service call into a text record and passes it first to the subclass's hook,
 * then to the observer if one is set.
 */
#include "platform/services/ObservedService.h"

#include <cstdio>

namespace platform {

void ObservedService::report(std::string method, std::vector<std::string> arguments,
                             std::string result) {
    ServiceCall call{service_, std::move(method), std::move(arguments), std::move(result)};
    recorded(call);
    if (observer_) observer_(call);
}

std::string ObservedService::text(double number) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%g", number);
    return buffer;
}

std::string ObservedService::text(const ServiceConfig* config) {
    if (!config) return "null";
    std::string joined = "{";
    for (const auto& [key, value] : *config) {
        // More than the opening brace means a pair is already in: two entries give {a=1, b=2}, an
        // empty map gives {}.
        if (joined.size() > 1) joined += ", ";
        joined += key + "=" + value;
    }
    return joined + "}";
}

}  // namespace platform
