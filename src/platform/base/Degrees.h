#pragma once
// The engine keeps angles in degrees, as nodes and data files give them;
// the maths library takes radians.

#include <numbers>

namespace platform {

inline float radians(float degrees) {
    return degrees * std::numbers::pi_v<float> / 180.0f;
}

}  // namespace platform
