#pragma once
// The alerts a host draws in its own window, one at a time, oldest first:
// show() keeps the alert and returns at once (from any thread, since host
// callbacks arrive on threads of their own), so the frame loop never waits
// on a system dialog that may block it or never appear.

#include <deque>
#include <mutex>
#include <optional>
#include <string>

#include "platform/host/MessageBox.h"

namespace platform {

struct Alert {
    std::string message;
    std::string title;

    bool operator==(const Alert&) const = default;
};

class AlertQueue : public MessageBox {
  public:
    void show(const std::string& message, const std::string& title) override;

    // The alert to show now, if any.
    std::optional<Alert> front() const;
    // The alert shown now goes; the next one, if any, takes its place.
    void dismiss();
    size_t size() const;

  private:
    mutable std::mutex mutex_;
    std::deque<Alert> alerts_;
};

}  // namespace platform
