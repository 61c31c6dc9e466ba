/*
 * Reads a parent's world transform and newest stamp once per pass, and inverts that transform only
 * when a caller first needs the way back.
 */
#include "platform/physics/ParentTransforms.h"

#include <algorithm>

namespace platform {

const AffineTransform& ParentTransforms::fromWorld(const Node& node) {
    Entry& entry = entryFor(node.parent());
    if (!entry.hasFromWorld) {
        entry.fromWorld = entry.parent.toWorld.inverse();
        entry.hasFromWorld = true;
    }
    return entry.fromWorld;
}

void ParentTransforms::clear() {
    entries_.clear();
    lastParent_ = nullptr;
    lastEntry_ = nullptr;
}

ParentTransforms::Entry& ParentTransforms::lookUp(const Node* parent) {
    auto [it, inserted] = entries_.try_emplace(parent);
    if (inserted) {
        Parent& entry = it->second.parent;
        entry.readAt = Node::latestTransformStamp();
        for (const Node* p = parent; p; p = p->parent()) {
            entry.changedAt = std::max(entry.changedAt, p->transformStamp());
        }
        if (parent) entry.toWorld = parent->nodeToWorldTransform();
    }
    lastParent_ = parent;
    // An unordered_map keeps its elements in place when it grows, so this pointer and returned
    // references hold until clear.
    lastEntry_ = &it->second;
    return it->second;
}

}  // namespace platform
