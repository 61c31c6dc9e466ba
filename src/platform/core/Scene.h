#pragma once
// The root of what is shown: as large as the visible area and placed by its
// bottom-left corner. A physics scene also owns the world its bodies live in.

#include <memory>

#include "platform/core/Node.h"

namespace platform {

class Scene : public Node {
  public:
    static Ref<Scene> create() { return make<Scene>(); }
    Scene();
};

}  // namespace platform
