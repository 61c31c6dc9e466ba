/*
 * Answers time queries from the system clock or from a held value, and steps a 48-bit generator.
 * Both live in one function-local static, so all callers in the process share one clock and one
 * random sequence.
 */
#include "platform/runtime/Clock.h"

#include <chrono>
#include <cmath>
#include <ctime>

namespace platform {

namespace {
constexpr uint64_t kMultiplier = 0x5DEECE66DULL;
constexpr uint64_t kIncrement = 0xB;
constexpr uint64_t kMask = (1ULL << 48) - 1;

struct ClockState {
    bool fixed = false;
    double fixedTime = 0;
    uint64_t rand48State = 0x1234ABCD330EULL;
};

ClockState& state() {
    static ClockState clock;
    return clock;
}
}  // namespace

int64_t Clock::seconds() {
    // Floors instead of just casting, so times before the epoch round down too: -0.5 gives -1, not
    // 0.
    if (state().fixed) return static_cast<int64_t>(std::floor(state().fixedTime));
    return static_cast<int64_t>(std::time(nullptr));
}

double Clock::now() {
    if (state().fixed) return state().fixedTime;
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

void Clock::fix(double start) {
    state().fixed = true;
    state().fixedTime = start;
}

void Clock::unfix() {
    state().fixed = false;
}

bool Clock::isFixed() {
    return state().fixed;
}

void Clock::advance(double seconds) {
    if (state().fixed) state().fixedTime += seconds;
}

void Clock::seedRand48(int64_t seed) {
    // Seed 1 gives the state 0x1330E; bits of the seed above the low 32 are dropped.
    state().rand48State = ((static_cast<uint64_t>(seed) & 0xFFFFFFFFULL) << 16) | 0x330EULL;
}

int64_t Clock::rand48() {
    uint64_t& x = state().rand48State;
    x = (kMultiplier * x + kIncrement) & kMask;
    return static_cast<int64_t>(x >> 17);
}

}  // namespace platform
