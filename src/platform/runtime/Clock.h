#pragma once
// The wall clock in whole seconds and the process's 48-bit linear
// congruential generator (the lrand48 family), both behind one seam so that
// tests and scripts can fix them and replay a run exactly.

#include <cstdint>

namespace platform {

class Clock {
  public:
    // Seconds since the epoch: the system clock, or the fixed clock.
    static int64_t seconds();
    // The same clock with its fraction of a second.
    static double now();
    // From now on the clock reads `start` plus the game time advanced.
    static void fix(double start);
    static void unfix();
    static bool isFixed();
    // Moves a fixed clock on (the frame loop adds 1/60 s per frame).
    static void advance(double seconds);

    // srand48 / lrand48: X' = (0x5DEECE66D X + 11) mod 2^48, results are
    // the top 31 bits of X.
    static void seedRand48(int64_t seed);
    static int64_t rand48();
};

}  // namespace platform
