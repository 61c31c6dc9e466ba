/*
 * Makes a layer of one colour, splitting the Color4 into node colour and opacity. Colour and size
 * are set before init() runs, so an override can rely on them.
 */
#include "platform/nodes/LayerColor.h"

#include "platform/runtime/Director.h"

namespace platform {

Ref<LayerColor> LayerColor::create(Color4 color) {
    Size size = Director::instance().visibleSize();
    return create(color, size.width, size.height);
}

Ref<LayerColor> LayerColor::create(Color4 color, float width, float height) {
    auto layer = make<LayerColor>();
    layer->setColor({color.r, color.g, color.b});
    layer->setOpacity(color.a);
    layer->setContentSize({width, height});
    return layer->init() ? layer : nullptr;
}

}  // namespace platform
