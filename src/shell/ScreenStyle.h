#pragma once
// The font and the two text colours the menus and meta screens share.

#include "platform/base/Color.h"

constexpr const char* kScreenFont = "SF TransRobotics.ttf";
// Counters and prices.
constexpr platform::Color3 kCounterColor{253, 157, 4};
// Captions on the dark panels.
constexpr platform::Color3 kCaptionColor{255, 240, 193};
