#pragma once
// The desktop frame loop's pace: a frame every 1/60 s, each deadline counted
// from a base so that the rounding of sleeps does not drift. A frame that
// ends a whole frame or more past its deadline moves the base to its end:
// the game slows down through a slow frame and never makes up the time
// afterwards by running frames back to back, which would fast-forward the
// run and bunch its sounds together.

#include <cstdint>

class FramePacer {
  public:
    FramePacer(uint64_t start, uint64_t ticksPerSecond);

    // After a frame ended at `now`: how many ticks to wait before the next
    // one begins (0: at once).
    uint64_t waitAfterFrame(uint64_t now);

  private:
    uint64_t deadline(uint64_t frames) const;

    uint64_t base_;
    uint64_t ticksPerSecond_;
    uint64_t frames_ = 0;
};
