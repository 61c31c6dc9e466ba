#pragma once
// The modal alert (message and title) behind the few failures a player sees.
// Backends sit behind this seam; the installed one is process-wide and may be
// called from any thread, since host callbacks arrive on threads of their own.

#include <string>

namespace platform {

class MessageBox {
  public:
    virtual ~MessageBox() = default;

    // The installed backend; a recording one until another is installed, so
    // tests and headless runs never open a window.
    static MessageBox& instance();
    // Not owned; null puts the recording backend back.
    static void setInstance(MessageBox* backend);

    // Returns once the alert has been dismissed (or noted, off-screen).
    virtual void show(const std::string& message, const std::string& title) = 0;
};

}  // namespace platform
