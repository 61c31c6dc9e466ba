/*
 * Hit tests for sprites used as buttons, with the change of space they need for nested layers, and
 * a shortcut to play an effect.
 */
#include "shell/ScreenButton.h"

#include "platform/audio/AudioEngine.h"
#include "platform/port/Platform.h"

using namespace platform;

bool isTouched(const Node* node, Vec2 point) {
    return node && node->boundingBox().containsPoint(point);
}

// The count must match exactly: a button with an endless pulse needs idleActions 1, and the
// default 0 would refuse it.
bool isButtonHit(const Node* button, Vec2 point, size_t idleActions) {
    return isTouched(button, point) && button->numberOfRunningActions() == idleActions;
}

Vec2 pointInParentOf(const Node* node, Vec2 worldPoint) {
    return node && node->parent() ? node->parent()->convertToNodeSpace(worldPoint) : worldPoint;
}

void playSound(const std::string& file) {
    Platform::audio().playEffect(file, false, 1.0f, 0.0f, 1.0f);
}
