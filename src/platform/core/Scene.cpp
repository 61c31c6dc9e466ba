/*
 * Sizes a scene to the Director's visible area as it is at construction.
 */
#include "platform/core/Scene.h"

#include "platform/runtime/Director.h"

namespace platform {

Scene::Scene() {
    setPositionIsBottomLeft(true);
    setAnchorPoint({0.5f, 0.5f});
    setContentSize(Director::instance().visibleSize());
}

}  // namespace platform
