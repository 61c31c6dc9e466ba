#pragma once
// The world transforms of the parents met during one pass over the bodies,
// and when they last changed. Siblings share one walk up the tree; most
// bodies of a scene sit in a few layers, so the last parent asked for is
// checked first.

#include <cstdint>
#include <unordered_map>

#include "platform/base/AffineTransform.h"
#include "platform/nodes/Node.h"

namespace platform {

class ParentTransforms {
  public:
    struct Parent {
        AffineTransform toWorld;
        // The latest transform stamp among the parent and its ancestors, and
        // the latest stamp of any node when `toWorld` was read. A placement
        // worked out with `toWorld` holds for as long as `changedAt` stays at
        // or below the `readAt` it was worked out at.
        uint64_t changedAt = 0;
        uint64_t readAt = 0;
    };

    // A node without a parent is placed in the world by its own transform.
    const Parent& of(const Node& node) { return entryFor(node.parent()).parent; }
    const AffineTransform& fromWorld(const Node& node);
    // Parents may move between passes.
    void clear();

  private:
    struct Entry {
        Parent parent;
        AffineTransform fromWorld;
        bool hasFromWorld = false;
    };
    Entry& entryFor(const Node* parent) {
        return lastEntry_ && parent == lastParent_ ? *lastEntry_ : lookUp(parent);
    }
    Entry& lookUp(const Node* parent);

    std::unordered_map<const Node*, Entry> entries_;
    const Node* lastParent_ = nullptr;
    Entry* lastEntry_ = nullptr;
};

}  // namespace platform
