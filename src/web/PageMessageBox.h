#pragma once
// The game's alerts in the browser: its own message and title in a dialog
// of the page over the canvas, until the player closes it. The page cannot
// wait for the player inside a frame, so show() returns at once and the
// dialog takes the touches meant for the game while it is up.

#include "platform/host/MessageBox.h"

class PageMessageBox : public platform::MessageBox {
  public:
    void show(const std::string& message, const std::string& title) override;
};
