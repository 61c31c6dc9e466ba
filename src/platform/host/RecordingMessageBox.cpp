/*
 * Keeps each alert in a list under a mutex, then passes it to a copy of the observer taken under
 * the same lock. Alerts from several threads may reach the observer at once, or in another order
 * than the list has.
 */
#include "platform/host/RecordingMessageBox.h"

namespace platform {

void RecordingMessageBox::show(const std::string& message, const std::string& title) {
    MessageBoxCall call{message, title};
    Observer observer;
    {
        std::lock_guard lock(mutex_);
        calls_.push_back(call);
        observer = observer_;
    }
    // Outside the lock, so that the observer may read calls().
    if (observer) observer(call);
}

std::vector<MessageBoxCall> RecordingMessageBox::calls() const {
    std::lock_guard lock(mutex_);
    return calls_;
}

void RecordingMessageBox::setObserver(Observer observer) {
    std::lock_guard lock(mutex_);
    observer_ = std::move(observer);
}

}  // namespace platform
