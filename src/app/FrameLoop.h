#pragma once
// The free-running frame loop of a window or headless run: 60 game frames
// a second on the wall clock in a window (FramePacer: a slow frame delays
// the game instead of skipping steps, and the delay is not made up after),
// as fast as possible headless. The window's mouse,
// wheel and keys are fingers (DesktopInput); during a run the arrow keys
// (and A, D) tap the lane halves and Escape (or P) taps the pause button, as
// a finger would, so every guard of the game applies. Losing focus cancels
// every finger and goes to the background; during a run with nothing over
// it the pause button is tapped first, in the frame before the loop stops.
// A replay takes nothing from the window but its closing and its focus: its
// input (that tap included) is the recording's.

#include <csignal>
#include <functional>

#include "app/CommandLine.h"
#include "app/DesktopInput.h"
#include "app/DesktopPlatform.h"

class FrameLoop {
  public:
    FrameLoop(DesktopPlatform& platform, const CommandLine& options);

    // Until the window closes, `stop` becomes non-zero or --frames frames
    // have been stepped; `afterFrame` runs after each.
    void run(const volatile std::sig_atomic_t& stop, const std::function<void()>& afterFrame = {});

  private:
    // False when the window was closed.
    bool handleEvents();
    void enterBackground();

    DesktopPlatform& platform_;
    const CommandLine& options_;
    DesktopInput input_;
    // The focus-loss tap waits for its frame before the loop stops.
    bool backgroundAfterFrame_ = false;
};
