#pragma once
// A layer that fills its content rectangle with one colour and opacity.

#include "platform/nodes/Layer.h"

namespace platform {

class LayerColor : public Layer {
  public:
    // The visible area's size unless a size is given.
    static Ref<LayerColor> create(Color4 color);
    static Ref<LayerColor> create(Color4 color, float width, float height);

    void draw(Renderer& renderer, const AffineTransform& toWorld, float opacity) override;
};

}  // namespace platform
