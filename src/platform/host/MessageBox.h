#pragma once
// The modal alert (message and title) behind the few failures a player sees.
// The platform's backend is reached through Platform::messageBox() and may be
// called from any thread, since host callbacks arrive on threads of their own.

#include <string>

namespace platform {

class MessageBox {
  public:
    virtual ~MessageBox() = default;

    // Returns once the alert has been dismissed (or noted, off-screen).
    virtual void show(const std::string& message, const std::string& title) = 0;
};

}  // namespace platform
