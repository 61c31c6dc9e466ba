#pragma once
// How the buttons of the overlay screens appear: from nothing, after a
// wait, swelling to 1.2 in 0.2 s and settling at 1.0 in 0.2 s.

#include <string>

#include "platform/nodes/Node.h"

namespace platform {
class Sprite;
}

void popIn(platform::Node* button, double wait);
// A new button of `picture` at `position` on `parent` (tag 0, z 0), popping in.
platform::Sprite* popInButton(platform::Node* parent, const std::string& picture,
                              platform::Vec2 position, double wait);
