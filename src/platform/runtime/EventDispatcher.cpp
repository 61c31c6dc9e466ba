/*
 * Keeps listeners with the node each is attached to, and a list of claims that ties a finger to
 * each listener that took its touch. A began or a wheel turn walks the scene to find whom to ask,
 * front to back; moves, ends and cancels go straight to the claimers. Handlers may add, remove or
 * pause listeners, or switch dispatching off, in the middle of a dispatch. Each dispatch therefore
 * loops over a list of its own and checks the current state again before it calls the next
 * listener.
 */
#include "platform/runtime/EventDispatcher.h"

#include <algorithm>
#include <unordered_map>
#include <utility>

#include "platform/base/TakeOut.h"

namespace platform {

namespace {

// The listeners in the order they are asked: nodes in reverse draw order,
// one node's listeners in the order they were added. Each pair keeps its
// listener and node alive through the dispatch.
template <class Listener, class Entry>
std::vector<std::pair<Ref<Listener>, Ref<Node>>> frontMostFirst(const std::vector<Entry>& entries,
                                                                Node& scene) {
    // Groups entry indexes by node, so the scene is walked once however many listeners there are.
    // With A drawn before B and listeners added as a1, b1, a2, the order asked is b1, a1, a2.
    // Nodes the walk does not visit are left out.
    std::unordered_map<const Node*, std::vector<size_t>> byNode;
    for (size_t i = 0; i < entries.size(); ++i) byNode[entries[i].node].push_back(i);
    std::vector<Node*> drawOrder;
    scene.visitInDrawOrder([&](Node& node) {
        if (byNode.count(&node)) drawOrder.push_back(&node);
    });
    std::vector<std::pair<Ref<Listener>, Ref<Node>>> ordered;
    for (auto it = drawOrder.rbegin(); it != drawOrder.rend(); ++it) {
        for (size_t index : byNode[*it]) ordered.emplace_back(entries[index].listener, Ref(*it));
    }
    return ordered;
}

template <class Entry>
void setPaused(std::vector<Entry>& entries, const Node* node, bool paused) {
    for (Entry& entry : entries) {
        if (entry.node == node) entry.paused = paused;
    }
}

}  // namespace

EventDispatcher::~EventDispatcher() {
    clear();
}

void EventDispatcher::addTouchListener(Ref<TouchListener> listener, Node* node) {
    if (!listener || !node) return;
    touchListeners_.push_back({std::move(listener), node, false});
}

void EventDispatcher::addWheelListener(Ref<WheelListener> listener, Node* node) {
    if (!listener || !node) return;
    wheelListeners_.push_back({std::move(listener), node, false});
}

// What is taken out stays in the locals until the function returns. Releasing a listener may
// destroy it and whatever its handlers captured, and by then all three lists are settled.
void EventDispatcher::removeListener(const RefCounted* listener) {
    auto goneClaims =
        takeOut(claims_, [&](const Claim& claim) { return claim.listener.get() == listener; });
    auto goneTouch =
        takeOut(touchListeners_, [&](const TouchEntry& e) { return e.listener.get() == listener; });
    auto goneWheel =
        takeOut(wheelListeners_, [&](const WheelEntry& e) { return e.listener.get() == listener; });
}

void EventDispatcher::removeListenersForNode(const Node* node) {
    auto goneTouch = takeOut(touchListeners_, [&](const TouchEntry& e) { return e.node == node; });
    auto goneWheel = takeOut(wheelListeners_, [&](const WheelEntry& e) { return e.node == node; });
    // A claim does not record its node, so it is matched through the touch listeners just taken
    // out; they have to go first. No cancel is sent.
    auto goneClaims = takeOut(claims_, [&](const Claim& claim) {
        return std::any_of(goneTouch.begin(), goneTouch.end(),
                           [&](const TouchEntry& e) { return e.listener == claim.listener; });
    });
}

template <class Match>
void EventDispatcher::cancelClaims(Match match) {
    // The claims leave the list before any handler runs, so a handler can change claims_ without
    // upsetting this loop, and no claim is cancelled twice.
    std::vector<Claim> cancelled = takeOut(claims_, match);
    for (Claim& claim : cancelled) {
        Event event;
        // Looked up for each claim, because an earlier cancel handler may have removed this
        // listener, which must then hear nothing.
        if (findTouchEntry(claim.listener.get()) && claim.listener->onTouchCancelled) {
            claim.listener->onTouchCancelled(&claim.touch, &event);
        }
    }
}

void EventDispatcher::cancelTouchesOf(const Node* node) {
    cancelClaims([&](const Claim& claim) {
        const TouchEntry* entry = findTouchEntry(claim.listener.get());
        return entry && entry->node == node;
    });
}

void EventDispatcher::pauseListenersForNode(const Node* node) {
    // The flags are set before the cancels go out, so anything a cancel handler sets off already
    // finds these listeners paused.
    setPaused(touchListeners_, node, true);
    setPaused(wheelListeners_, node, true);
    cancelTouchesOf(node);
}

// Claims cancelled by the pause do not come back; the listeners hear of a finger again only when
// it next begins.
void EventDispatcher::resumeListenersForNode(const Node* node) {
    setPaused(touchListeners_, node, false);
    setPaused(wheelListeners_, node, false);
}

void EventDispatcher::setEnabled(bool enabled) {
    // Only the change from on to off cancels; switching off twice does nothing more.
    bool switchedOff = enabled_ && !enabled;
    enabled_ = enabled;
    // Nothing reaches a claimer while dispatching is off, not even the end
    // of its touch: it hears the cancel now and is free for later touches.
    if (switchedOff) cancelAllTouches();
}

// The pointer leads into touchListeners_, and adding or removing a listener can invalidate it. Use
// it before calling a handler, and look it up again afterwards.
const EventDispatcher::TouchEntry* EventDispatcher::findTouchEntry(
    const TouchListener* listener) const {
    for (const TouchEntry& entry : touchListeners_) {
        if (entry.listener.get() == listener) return &entry;
    }
    return nullptr;
}

// Asked both before a listener is offered a touch and after it accepts, since its own handler can
// change every one of these conditions.
bool EventDispatcher::mayHoldClaim(const TouchListener* listener, const Node& node) const {
    const TouchEntry* entry = findTouchEntry(listener);
    return enabled_ && entry && !entry->paused && node.isRunning();
}

bool EventDispatcher::holdsClaim(const TouchListener* listener, int touchId) const {
    return std::any_of(claims_.begin(), claims_.end(), [&](const Claim& claim) {
        return claim.touchId == touchId && claim.listener.get() == listener;
    });
}

void EventDispatcher::dispatchTouchBegan(Touch& touch, Node& scene) {
    if (!enabled_ || touchListeners_.empty()) return;
    Event event;
    // The list is fixed here: a listener added by a handler during this touch's began is not asked
    // about it.
    for (auto& [listener, node] : frontMostFirst<TouchListener>(touchListeners_, scene)) {
        if (!enabled_) break;
        if (!mayHoldClaim(listener.get(), *node) || !listener->onTouchBegan) continue;
        if (listener->onTouchBegan(&touch, &event)) {
            // A claimer paused or taken out of the scene by its own answer
            // loses the touch at once.
            if (mayHoldClaim(listener.get(), *node)) {
                // Listeners that do not swallow let the loop go on, so one finger can have several
                // claims, told in the order they were made. The claim keeps its own copy of the
                // touch for a later cancel.
                claims_.push_back({touch.id(), listener, touch});
            } else if (findTouchEntry(listener.get()) && listener->onTouchCancelled) {
                Event cancelled;
                listener->onTouchCancelled(&touch, &cancelled);
            }
            // Swallowing depends on the answer alone: a listener that accepted and lost its claim
            // at once still hides the touch from those behind.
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
            // Every claim gets the new position before any handler runs, so a cancel set off by
            // one of them reports where the finger is now.
            claim.touch = touch;
            claimers.push_back(claim.listener);
        }
    }
    Event event;
    for (const Ref<TouchListener>& listener : claimers) {
        // An earlier claimer's move may have cancelled this claim.
        if (!holdsClaim(listener.get(), touch.id())) continue;
        if (listener->onTouchMoved) listener->onTouchMoved(&touch, &event);
        if (event.isStopped()) break;
    }
}

void EventDispatcher::dispatchTouchEnded(Touch& touch) {
    // The claims are gone before the handlers run, so a pause or switch-off from inside one cannot
    // cancel this touch a second time; the loop below decides what each claimer hears.
    std::vector<Claim> ended =
        takeOut(claims_, [&](const Claim& claim) { return claim.touchId == touch.id(); });
    Event event;
    for (const Claim& claim : ended) {
        const Ref<TouchListener>& listener = claim.listener;
        // An earlier claimer's end may have removed this one (it hears
        // nothing more), or paused it, taken it out of the scene or switched
        // dispatching off (it hears the cancel).
        const TouchEntry* entry = findTouchEntry(listener.get());
        if (!entry) continue;
        if (enabled_ && !entry->paused && entry->node->isRunning()) {
            if (listener->onTouchEnded) listener->onTouchEnded(&touch, &event);
        } else if (listener->onTouchCancelled) {
            // The cancel has an event of its own, so stopping it does not keep later claimers from
            // hearing the end.
            Event cancelled;
            listener->onTouchCancelled(&touch, &cancelled);
        }
        if (event.isStopped()) break;
    }
}

void EventDispatcher::cancelTouch(const Touch& touch) {
    // Stores the final position first, because cancelClaims hands each listener the touch kept in
    // its claim.
    for (Claim& claim : claims_) {
        if (claim.touchId == touch.id()) claim.touch = touch;
    }
    cancelClaims([&](const Claim& claim) { return claim.touchId == touch.id(); });
}

void EventDispatcher::cancelAllTouches() {
    cancelClaims([](const Claim&) { return true; });
}

void EventDispatcher::dispatchWheel(Vec2 location, float steps, Node& scene) {
    if (!enabled_) return;
    for (auto& [listener, node] : frontMostFirst<WheelListener>(wheelListeners_, scene)) {
        if (!enabled_) return;
        const WheelListener* asked = listener.get();
        // Searched again for each listener, as an earlier one may have removed or paused it; the
        // list in hand only keeps it alive.
        auto entry =
            std::find_if(wheelListeners_.begin(), wheelListeners_.end(),
                         [asked](const WheelEntry& e) { return e.listener.get() == asked; });
        if (entry == wheelListeners_.end() || entry->paused || !node->isRunning()) continue;
        // The first listener to return true uses up the turn; with false, or no handler, the next
        // one behind is asked.
        if (listener->onWheel && listener->onWheel(location, steps)) return;
    }
}

void EventDispatcher::clear() {
    // Moved into locals so that the members are already empty when the listeners are released at
    // the end, in case that release calls back in here. Claimers are not told of a cancel.
    std::vector<Claim> claims = std::move(claims_);
    claims_.clear();
    std::vector<TouchEntry> touch = std::move(touchListeners_);
    touchListeners_.clear();
    std::vector<WheelEntry> wheel = std::move(wheelListeners_);
    wheelListeners_.clear();
}

}  // namespace platform
