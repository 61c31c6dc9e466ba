#pragma once
// Delivers touches and turns of the mouse wheel to listeners attached to
// nodes, with scene-graph priority: the front-most node (reverse draw order)
// is asked first. Only listeners of running, unpaused nodes are asked, and a
// global switch turns all dispatching off. A claimed touch is cancelled, for
// its claimer alone, when the claimer is paused or leaves the scene (also
// from inside its own `began`), when dispatching is switched off, or when
// the director cancels that finger. The dispatcher keeps no node alive: a
// node lets go of its listeners when it is cleaned up or released for good.
// Physics contacts are heard from the world that found them
// (PhysicsWorld::addContactListener).

#include <vector>

#include "platform/nodes/Node.h"
#include "platform/runtime/TouchListener.h"
#include "platform/runtime/WheelListener.h"

namespace platform {

class EventDispatcher {
  public:
    EventDispatcher() = default;
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;
    ~EventDispatcher();

    void addTouchListener(Ref<TouchListener> listener, Node* node);
    void addWheelListener(Ref<WheelListener> listener, Node* node);
    // A removed listener hears nothing more, not even the cancel of its touches.
    void removeListener(const RefCounted* listener);
    void removeListenersForNode(const Node* node);
    void pauseListenersForNode(const Node* node);
    void resumeListenersForNode(const Node* node);
    // The node left the running scene: the touches its listeners claimed
    // are cancelled; the listeners stay for when it comes back.
    void cancelTouchesOf(const Node* node);

    void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }

    // `scene` is the running scene, which gives the draw order.
    void dispatchTouchBegan(Touch& touch, Node& scene);
    void dispatchTouchMoved(Touch& touch);
    void dispatchTouchEnded(Touch& touch);
    // Tells the claimers of this finger that its touch is gone.
    void cancelTouch(const Touch& touch);
    // Tells every claimer its touch is gone (the scene is replaced).
    void cancelAllTouches();
    void dispatchWheel(Vec2 location, float steps, Node& scene);

    void clear();

  private:
    template <class Listener>
    struct Registered {
        Ref<Listener> listener;
        Node* node = nullptr;
        bool paused = false;
    };
    using TouchEntry = Registered<TouchListener>;
    using WheelEntry = Registered<WheelListener>;
    struct Claim {
        int touchId;
        Ref<TouchListener> listener;
        Touch touch;
    };

    const TouchEntry* findTouchEntry(const TouchListener* listener) const;
    // Whether a claim made by this listener for its node may stand.
    bool mayHoldClaim(const TouchListener* listener, const Node& node) const;
    bool holdsClaim(const TouchListener* listener, int touchId) const;
    template <class Match>
    void cancelClaims(Match match);

    std::vector<TouchEntry> touchListeners_;
    std::vector<WheelEntry> wheelListeners_;
    std::vector<Claim> claims_;
    bool enabled_ = true;
};

}  // namespace platform
