#pragma once
// The free-running frame loop of a window or headless run: 60 game frames
// a second on the wall clock in a window (deadlines in integer ticks from
// one base time, so they never drift; a slow frame delays the game instead
// of skipping steps), as fast as possible headless. Mouse input becomes
// touches in the game's pixel space; during a run the arrow keys (and A, D)
// tap the lane halves and Escape (or P) taps the pause button, as a finger
// would, so every guard of the game applies. Losing focus is going to the
// background.

#include <csignal>
#include <functional>

#include "app/CommandLine.h"
#include "app/DesktopPlatform.h"

class FrameLoop {
  public:
    FrameLoop(DesktopPlatform& platform, const CommandLine& options)
        : platform_(platform), options_(options) {}

    // Until the window closes, `stop` becomes non-zero or --frames frames
    // have been stepped; `afterFrame` runs after each.
    void run(const volatile std::sig_atomic_t& stop, const std::function<void()>& afterFrame = {});

  private:
    // False when the window was closed.
    bool handleEvents();
    // A key's touch goes down where its button is and up when the key is released.
    void keyTouch(int key, bool down);

    DesktopPlatform& platform_;
    const CommandLine& options_;
    bool mouseDown_ = false;
    int keyHeld_ = 0;  // the key whose touch is down, if any
    platform::Vec2 keyPoint_;
};
