/*
 * Maps design coordinates to the visible area, choosing the 768 and 1024 sides by orientation on
 * each call.
 */
#include "shell/DesignSpace.h"

#include "platform/runtime/Director.h"

using namespace platform;

Vec2 scaledDesignPosition(float x, float y) {
    Size visible = Director::instance().visibleSize();
    // A square area matches neither strict comparison, so both sides count as 1024.
    float width = visible.width < visible.height ? 768.0f : 1024.0f;
    float height = visible.width > visible.height ? 768.0f : 1024.0f;
    return {x * visible.width / width, y * visible.height / height};
}

float windowScale() {
    Size visible = Director::instance().visibleSize();
    return visible.height / (visible.width > visible.height ? 768.0f : 1024.0f);
}
