#pragma once
// The autoplay's hands outside the run: on the main menu it taps play, on
// the reward popup start, on game over retry, and when a continue offer has
// been up for a while (no video came) skip. Each tap waits until the screen
// has been shown for a moment, as a player would, and goes through the
// touch path like any other.

#include <optional>

#include "platform/nodes/Node.h"

class MenuAutoplay {
  public:
    // Call once before each frame is stepped.
    void frame();

  private:
    // The button a player would press now on `top`, the screen on top, or null.
    platform::Node* buttonToPress(platform::Node* top, int framesShown) const;

    const platform::Node* shown_ = nullptr;  // the screen on top
    int framesShown_ = 0;
    std::optional<platform::Vec2> touchDown_;
};
