#include "platform/physics/ParentTransforms.h"

namespace platform {

const AffineTransform& ParentTransforms::fromWorld(const Node& node) {
    Entry& entry = entryFor(node.parent());
    if (!entry.hasFromWorld) {
        entry.fromWorld = entry.toWorld.inverse();
        entry.hasFromWorld = true;
    }
    return entry.fromWorld;
}

void ParentTransforms::clear() {
    entries_.clear();
    lastParent_ = nullptr;
    lastEntry_ = nullptr;
}

ParentTransforms::Entry& ParentTransforms::entryFor(const Node* parent) {
    if (lastEntry_ && parent == lastParent_) return *lastEntry_;
    auto [it, inserted] = entries_.try_emplace(parent);
    if (inserted && parent) it->second.toWorld = parent->nodeToWorldTransform();
    lastParent_ = parent;
    lastEntry_ = &it->second;
    return it->second;
}

}  // namespace platform
