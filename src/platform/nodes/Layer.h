#pragma once
// A full-screen container placed by its bottom-left corner; its anchor point
// is still the pivot of rotation and scale. The base of every screen.

#include "platform/nodes/Node.h"

namespace platform {

class Layer : public Node {
  public:
    static Ref<Layer> create();
    Layer();
    // Screens override this to build themselves; false means the layer
    // cannot exist.
    virtual bool init() { return true; }
};

}  // namespace platform
