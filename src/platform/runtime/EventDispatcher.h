#pragma once
// Delivers touches to listeners attached to nodes. Touch listeners have
// scene-graph priority: the front-most node (reverse draw order) is asked
// first. Only listeners of running, unpaused nodes are asked, and a global
// switch turns all dispatching off. Physics contacts are heard from the
// world that found them (PhysicsWorld::addContactListener).

#include <vector>

#include "platform/nodes/Node.h"
#include "platform/runtime/TouchListener.h"

namespace platform {

class EventDispatcher {
  public:
    EventDispatcher() = default;
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;
    ~EventDispatcher();

    void addTouchListener(Ref<TouchListener> listener, Node* node);
    void removeListener(const RefCounted* listener);
    void removeListenersForNode(const Node* node);
    // Pausing also cancels the touches the node's listeners had claimed.
    void pauseListenersForNode(const Node* node);
    void resumeListenersForNode(const Node* node);

    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }

    // `scene` is the running scene, which gives the draw order.
    void dispatchTouchBegan(Touch& touch, Node& scene);
    void dispatchTouchMoved(Touch& touch);
    void dispatchTouchEnded(Touch& touch);
    // Tells every claimer its touch is gone (focus lost, scene replaced).
    void cancelAllTouches();

    void clear();

  private:
    struct TouchEntry {
        Ref<TouchListener> listener;
        Ref<Node> node;
        bool paused = false;
    };
    struct Claim {
        int touchId;
        Ref<TouchListener> listener;
        Touch touch;
    };

    const TouchEntry* findTouchEntry(const TouchListener* listener) const;
    void cancelClaimsOf(const Node* node);

    std::vector<TouchEntry> touchListeners_;
    std::vector<Claim> claims_;
    bool enabled_ = true;
};

}  // namespace platform
