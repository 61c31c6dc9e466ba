#pragma once
// One input as the director delivers it: a phase of one finger's touch, or a
// turn of the mouse wheel over a point. Every finger has an id of its own
// (the mouse, each key, each finger on a touch screen) and is claimed,
// moved, ended and cancelled on its own. Points are view coordinates
// (window pixels, y down).

#include "platform/base/Geometry.h"

namespace platform {

enum class TouchPhase { Began, Moved, Ended, Cancelled };

// The phase's name as recordings, logs and tests spell it.
constexpr const char* touchPhaseName(TouchPhase phase) {
    switch (phase) {
        case TouchPhase::Began:
            return "began";
        case TouchPhase::Moved:
            return "moved";
        case TouchPhase::Ended:
            return "ended";
        case TouchPhase::Cancelled:
            return "cancelled";
    }
    return "";
}

struct InputEvent {
    enum class Kind { Touch, Wheel };

    static InputEvent touch(TouchPhase phase, int finger, Vec2 viewPoint) {
        return {Kind::Touch, phase, finger, viewPoint, 0};
    }
    // Positive steps turn the wheel away from the player: a list shows
    // what lies above.
    static InputEvent wheel(Vec2 viewPoint, float steps) {
        return {Kind::Wheel, TouchPhase::Began, 0, viewPoint, steps};
    }

    Kind kind = Kind::Touch;
    TouchPhase phase = TouchPhase::Began;
    int finger = 0;
    Vec2 viewPoint;
    float wheelSteps = 0;
};

}  // namespace platform
