#pragma once
// The buttons of the screens are sprites hit by their bounding box. A button
// reacts only while it runs no more actions than it idles with, so a tap
// during its pop-in or its press animation does nothing.

#include <cstddef>
#include <string>

#include "platform/nodes/Node.h"

// `point` is in the space of the node's parent.
bool isTouched(const platform::Node* node, platform::Vec2 point);
bool isButtonHit(const platform::Node* button, platform::Vec2 point, size_t idleActions = 0);

// A world point carried into the space of the node's parent, for buttons on
// nested layers.
platform::Vec2 pointInParentOf(const platform::Node* node, platform::Vec2 worldPoint);

// Once, at pitch 1, pan 0 and gain 1; the effects volume decides whether it is heard.
void playSound(const std::string& file);
