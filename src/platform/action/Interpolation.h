#pragma once
// Value helpers shared by the interval actions: interpolation that lands
// exactly on its end value, and the bookkeeping that lets relative actions on
// one node add up instead of overwriting each other.

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace platform {

// At t = 1 the result is `to` itself, not `from + (to - from)` with its
// rounding, so absolute actions end exactly on their target.
template <class T>
T lerp(T from, T to, float t) {
    if (t == 1.0f) return to;
    return from + (to - from) * t;
}

// Colour channels and opacity: rounded, and held inside 0..255 when an
// easing overshoots.
inline uint8_t lerpByte(uint8_t from, uint8_t to, float t) {
    float value =
        static_cast<float>(from) + (static_cast<float>(to) - static_cast<float>(from)) * t;
    return static_cast<uint8_t>(std::lround(std::clamp(value, 0.0f, 255.0f)));
}

// A relative action's own share of a value. Whatever else changed the value
// since this action last set it is folded into the start, so the action keeps
// adding its change on top of everybody else's.
template <class T>
class RelativeChange {
  public:
    void start(T current) {
        start_ = current;
        last_ = current;
    }
    // The value to set when this action has contributed `offset` so far.
    T advance(T current, T offset) {
        start_ += current - last_;
        last_ = start_ + offset;
        return last_;
    }

  private:
    T start_{};
    T last_{};
};

}  // namespace platform
