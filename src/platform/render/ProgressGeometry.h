#pragma once
// The part of a progress timer's picture that shows, in the timer's own
// coordinates (0..width, 0..height, y up): a radial sweep from 12 o'clock
// around the midpoint, or a bar growing out of the midpoint.

#include <vector>

#include "platform/base/Geometry.h"

namespace platform {

// A triangle fan: the midpoint first, then the points along the rectangle's
// edge from 12 o'clock, through every corner swept, to the sweep's end.
// Clockwise unless reversed; empty at 0 %.
std::vector<Vec2> radialSweepFan(Size size, Vec2 midpoint, float percentage, bool reverse);

// An axis with change rate 1 shows the percentage of its length, rate 0
// shows all of it; the shown part keeps the midpoint's place on the axis.
Rect barVisibleRect(Size size, Vec2 midpoint, Vec2 changeRate, float percentage);

}  // namespace platform
