/*
 * Counts messages by key under a lock and reports a count only at powers of ten.
 */
#include "platform/runtime/RepeatedMessages.h"

#include <limits>

namespace platform {

uint64_t RepeatedMessages::countToLog(const std::string& key) {
    std::lock_guard lock(mutex_);
    uint64_t count = ++counts_[key];
    // Climbs to the first power not below count: 10 stops at 10 and is logged, 11 stops at 100 and
    // gives 0.
    uint64_t power = 1;
    while (power < count && power <= std::numeric_limits<uint64_t>::max() / 10) power *= 10;
    return power == count ? count : 0;
}

std::string repeatNote(uint64_t count) {
    return count > 1 ? " (the " + std::to_string(count) + "th time)" : "";
}

}  // namespace platform
