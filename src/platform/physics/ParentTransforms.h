#pragma once
// The world transforms of the parents met during one pass over the bodies.
// Siblings share one walk up the tree; most bodies of a scene sit in a few
// layers, so the last parent asked for is checked first.

#include <unordered_map>

#include "platform/core/AffineTransform.h"
#include "platform/core/Node.h"

namespace platform {

class ParentTransforms {
  public:
    // A node without a parent is placed in the world by its own transform.
    const AffineTransform& toWorld(const Node& node) { return entryFor(node.parent()).toWorld; }
    const AffineTransform& fromWorld(const Node& node);
    // Parents may move between passes.
    void clear();

  private:
    struct Entry {
        AffineTransform toWorld;
        AffineTransform fromWorld;
        bool hasFromWorld = false;
    };
    Entry& entryFor(const Node* parent);

    std::unordered_map<const Node*, Entry> entries_;
    const Node* lastParent_ = nullptr;
    Entry* lastEntry_ = nullptr;
};

}  // namespace platform
