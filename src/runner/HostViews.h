#pragma once
// The views a host shows over the game (a playing video ad, a note), as the
// monkey meets them: they take the clicks that land on them before the game
// sees them, and a playing video can be closed early.

#include "platform/base/Geometry.h"

class HostViews {
  public:
    virtual ~HostViews() = default;

    // True when the click (design coordinates) was the host's.
    virtual bool click(platform::Vec2 point) = 0;
    // Where a click closes the playing video early.
    virtual platform::Vec2 videoCloseButton() const = 0;
};
