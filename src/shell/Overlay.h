#pragma once
// Screens shown on top of another are children of the screen beneath under
// one tag and z-order. A screen with such a child ignores its own buttons,
// since the touch that reaches it belongs to the overlay.

#include "platform/nodes/Node.h"

constexpr int kOverlayTag = 5000;
constexpr int kOverlayZOrder = 5000;

inline bool hasOverlay(const platform::Node& screen) {
    return screen.getChildByTag(kOverlayTag) != nullptr;
}
