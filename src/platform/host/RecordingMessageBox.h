#pragma once
// A message box that shows nothing and keeps every alert, for tests and for
// the journal of platform calls.

#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "platform/host/MessageBox.h"

namespace platform {

struct MessageBoxCall {
    std::string message;
    std::string title;

    bool operator==(const MessageBoxCall&) const = default;
};

class RecordingMessageBox : public MessageBox {
  public:
    using Observer = std::function<void(const MessageBoxCall& call)>;

    void show(const std::string& message, const std::string& title) override;

    // Oldest first; a copy, as alerts may arrive from other threads.
    std::vector<MessageBoxCall> calls() const;
    // Told of each alert once it is kept, on the thread that showed it; an
    // empty observer stops that.
    void setObserver(Observer observer);

  private:
    mutable std::mutex mutex_;
    std::vector<MessageBoxCall> calls_;
    Observer observer_;
};

}  // namespace platform
