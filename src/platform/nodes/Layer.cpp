/*
 * Gives a layer the visible area's size and a centred pivot, and returns null when init() refuses
 * it.
 */
#include "platform/nodes/Layer.h"

#include "platform/runtime/Director.h"

namespace platform {

Ref<Layer> Layer::create() {
    auto layer = make<Layer>();
    return layer->init() ? layer : nullptr;
}

Layer::Layer() {
    setPositionIsBottomLeft(true);
    setAnchorPoint({0.5f, 0.5f});
    setContentSize(Director::instance().visibleSize());
}

}  // namespace platform
