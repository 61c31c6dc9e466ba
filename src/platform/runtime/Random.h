#pragma once
// The engine's random numbers: one seedable generator for every uniform
// integer the game draws (the 48-bit generator lives in `Clock`).

#include <cstdint>

namespace platform {

class Random {
  public:
    static void seed(uint64_t seed);
    // Uniform in [min, max], both included.
    static int randomInt(int min, int max);
    // Uniform in [0, 1).
    static float random01();
};

}  // namespace platform
