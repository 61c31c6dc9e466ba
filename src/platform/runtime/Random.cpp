#include "platform/runtime/Random.h"

#include <random>

namespace platform {

namespace {
// mt19937 with explicit arithmetic below: std's distributions are not the
// same across standard libraries, and runs must replay exactly.
std::mt19937_64& generator() {
    static std::mt19937_64 engine(5489u);
    return engine;
}
}  // namespace

void Random::seed(uint64_t seed) {
    generator().seed(seed);
}

int Random::randomInt(int min, int max) {
    if (max <= min) return min;
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min) + 1;
    // Rejection sampling keeps the draw unbiased.
    uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    uint64_t value;
    do {
        value = generator()();
    } while (value >= limit);
    return static_cast<int>(min + static_cast<int64_t>(value % span));
}

float Random::random01() {
    return static_cast<float>(generator()() >> 40) / static_cast<float>(1ull << 24);
}

}  // namespace platform
