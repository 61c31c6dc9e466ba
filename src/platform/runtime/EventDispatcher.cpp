#include "platform/runtime/EventDispatcher.h"

#include "platform/base/TakeOut.h"

#include <unordered_map>

namespace platform {

EventDispatcher::~EventDispatcher() {
    clear();
}

void EventDispatcher::addTouchListener(Ref<TouchListener> listener, Node* node) {
    if (!listener || !node) return;
    touchListeners_.push_back({std::move(listener), Ref<Node>(node), false});
}

void EventDispatcher::removeListener(const RefCounted* listener) {
    std::erase_if(claims_, [&](const Claim& c) { return c.listener.get() == listener; });
    auto goneTouch =
        takeOut(touchListeners_, [&](const TouchEntry& e) { return e.listener.get() == listener; });
}

void EventDispatcher::removeListenersForNode(const Node* node) {
    auto goneTouch =
        takeOut(touchListeners_, [&](const TouchEntry& e) { return e.node.get() == node; });
    for (const TouchEntry& entry : goneTouch) {
        std::erase_if(claims_, [&](const Claim& c) { return c.listener == entry.listener; });
    }
}

void EventDispatcher::cancelClaimsOf(const Node* node) {
    std::vector<Claim> cancelled = takeOut(claims_, [&](const Claim& claim) {
        const TouchEntry* entry = findTouchEntry(claim.listener.get());
        return entry && entry->node.get() == node;
    });
    for (Claim& claim : cancelled) {
        Event event;
        if (claim.listener->onTouchCancelled)
            claim.listener->onTouchCancelled(&claim.touch, &event);
    }
}

void EventDispatcher::pauseListenersForNode(const Node* node) {
    bool any = false;
    for (TouchEntry& entry : touchListeners_) {
        if (entry.node.get() == node) {
            entry.paused = true;
            any = true;
        }
    }
    if (any) cancelClaimsOf(node);
}

void EventDispatcher::resumeListenersForNode(const Node* node) {
    for (TouchEntry& entry : touchListeners_) {
        if (entry.node.get() == node) entry.paused = false;
    }
}

const EventDispatcher::TouchEntry* EventDispatcher::findTouchEntry(
    const TouchListener* listener) const {
    for (const TouchEntry& entry : touchListeners_) {
        if (entry.listener.get() == listener) return &entry;
    }
    return nullptr;
}

void EventDispatcher::dispatchTouchBegan(Touch& touch, Node& scene) {
    if (!enabled_ || touchListeners_.empty()) return;

    // Nodes in draw order; the front-most is asked first, and one node's
    // listeners are asked in the order they were added.
    std::unordered_map<const Node*, std::vector<size_t>> byNode;
    for (size_t i = 0; i < touchListeners_.size(); ++i) {
        byNode[touchListeners_[i].node.get()].push_back(i);
    }
    std::vector<const Node*> drawOrder;
    scene.visitInDrawOrder([&](Node& node) {
        if (byNode.count(&node)) drawOrder.push_back(&node);
    });
    std::vector<std::pair<Ref<TouchListener>, Ref<Node>>> ordered;
    for (auto it = drawOrder.rbegin(); it != drawOrder.rend(); ++it) {
        for (size_t index : byNode[*it]) {
            ordered.emplace_back(touchListeners_[index].listener, touchListeners_[index].node);
        }
    }

    Event event;
    for (auto& [listener, node] : ordered) {
        const TouchEntry* entry = findTouchEntry(listener.get());
        if (!entry || entry->paused || !node->isRunning() || !enabled_) continue;
        if (!listener->onTouchBegan) continue;
        if (listener->onTouchBegan(&touch, &event)) {
            claims_.push_back({touch.id(), listener, touch});
            if (listener->swallowsTouches()) break;
        }
        if (event.isStopped()) break;
    }
}

void EventDispatcher::dispatchTouchMoved(Touch& touch) {
    if (!enabled_) return;
    std::vector<Ref<TouchListener>> claimers;
    for (Claim& claim : claims_) {
        if (claim.touchId == touch.id()) {
            claim.touch = touch;
            claimers.push_back(claim.listener);
        }
    }
    Event event;
    for (const Ref<TouchListener>& listener : claimers) {
        const TouchEntry* entry = findTouchEntry(listener.get());
        if (!entry || entry->paused) continue;
        if (listener->onTouchMoved) listener->onTouchMoved(&touch, &event);
        if (event.isStopped()) break;
    }
}

void EventDispatcher::dispatchTouchEnded(Touch& touch) {
    std::vector<Claim> ended =
        takeOut(claims_, [&](const Claim& claim) { return claim.touchId == touch.id(); });
    if (!enabled_) return;
    Event event;
    for (const Claim& claim : ended) {
        const Ref<TouchListener>& listener = claim.listener;
        const TouchEntry* entry = findTouchEntry(listener.get());
        if (!entry || entry->paused) continue;
        if (listener->onTouchEnded) listener->onTouchEnded(&touch, &event);
        if (event.isStopped()) break;
    }
}

void EventDispatcher::cancelAllTouches() {
    std::vector<Claim> cancelled = std::move(claims_);
    claims_.clear();
    for (Claim& claim : cancelled) {
        Event event;
        if (findTouchEntry(claim.listener.get()) && claim.listener->onTouchCancelled) {
            claim.listener->onTouchCancelled(&claim.touch, &event);
        }
    }
}

void EventDispatcher::clear() {
    claims_.clear();
    std::vector<TouchEntry> touch = std::move(touchListeners_);
    touchListeners_.clear();
}

}  // namespace platform
