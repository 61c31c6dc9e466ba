#include "platform/host/AlertQueue.h"

#include "platform/runtime/Log.h"

namespace platform {

void AlertQueue::show(const std::string& message, const std::string& title) {
    // The log keeps it too: a player's terminal and a bug report see it.
    log("alert \"%s\": %s", title.c_str(), message.c_str());
    std::lock_guard lock(mutex_);
    alerts_.push_back({message, title});
}

std::optional<Alert> AlertQueue::front() const {
    std::lock_guard lock(mutex_);
    if (alerts_.empty()) return std::nullopt;
    return alerts_.front();
}

void AlertQueue::dismiss() {
    std::lock_guard lock(mutex_);
    if (!alerts_.empty()) alerts_.pop_front();
}

size_t AlertQueue::size() const {
    std::lock_guard lock(mutex_);
    return alerts_.size();
}

}  // namespace platform
