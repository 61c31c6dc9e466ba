/*
 * Keeps the tree of nodes and carries each one through entering, leaving and clean-up. Setters
 * mark the local transform dirty and it is rebuilt on the next read; world transforms are
 * multiplied up the parent chain on each call. Adding to a running parent enters the child, and
 * removal runs exit, optional clean-up and then unlinking, in that order. Actions, timers and
 * listeners live in the director's managers, keyed by the node, so most of those methods just
 * forward to them.
 */
#include "platform/nodes/Node.h"

#include <algorithm>
#include <cmath>

#include "platform/action/Action.h"
#include "platform/base/Degrees.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/runtime/Director.h"
#include "platform/runtime/Log.h"

namespace platform {

namespace {
// One count for all nodes: each successful addChild takes the next number, so a node added again
// goes after siblings of equal z.
uint64_t nextOrderOfArrival = 1;
uint64_t latestStamp = 0;
}  // namespace

Node::Node() : anchorPoint_(0, 0) {}

Node::~Node() {
    // A child may outlive its parent when someone else holds a reference, so its back pointer must
    // not dangle. Its world transform changes too, hence the new stamp.
    for (auto& child : children_) {
        child->parent_ = nullptr;
        child->markTransformDirty();
    }
    if (physicsBody_) physicsBody_->detachFromNode();
}

void Node::setPosition(Vec2 position) {
    position_ = position;
    markTransformDirty();
}

void Node::setAnchorPoint(Vec2 anchor) {
    anchorPoint_ = anchor;
    markTransformDirty();
}

void Node::setContentSize(Size size) {
    contentSize_ = size;
    markTransformDirty();
}

void Node::setScale(float scaleX, float scaleY) {
    scaleX_ = scaleX;
    scaleY_ = scaleY;
    markTransformDirty();
}

void Node::setRotation(float degrees) {
    rotation_ = degrees;
    markTransformDirty();
}

void Node::setSkewX(float degrees) {
    skewX_ = degrees;
    markTransformDirty();
}

void Node::setSkewY(float degrees) {
    skewY_ = degrees;
    markTransformDirty();
}

void Node::setPositionIsBottomLeft(bool bottomLeft) {
    positionIsBottomLeft_ = bottomLeft;
    markTransformDirty();
}

void Node::setLocalZOrder(int z) {
    if (z == localZOrder_) return;
    localZOrder_ = z;
    if (parent_) parent_->sortChild(this);
}

// Returns the number of children when the node is not among them; callers test for that value.
size_t Node::indexOfChild(const Node* child) const {
    for (size_t i = 0; i < children_.size(); ++i) {
        if (children_[i].get() == child) return i;
    }
    return children_.size();
}

void Node::insertChild(Node* child, int z) {
    child->localZOrder_ = z;
    // The search needs a sorted list, so the child must not be in it yet. Example: a child with
    // arrival 4 whose z returns from 1 to 0 lands between z 0 siblings with arrivals 3 and 5.
    auto position = std::upper_bound(children_.begin(), children_.end(), child,
                                     [](const Node* c, const Ref<Node>& other) {
                                         if (c->localZOrder_ != other->localZOrder_)
                                             return c->localZOrder_ < other->localZOrder_;
                                         return c->orderOfArrival_ < other->orderOfArrival_;
                                     });
    children_.insert(position, Ref<Node>(child));
}

void Node::sortChild(Node* child) {
    size_t index = indexOfChild(child);
    if (index == children_.size()) return;
    // The list may hold the last reference, and erasing it would destroy the child before it is
    // put back.
    Ref<Node> keep = children_[index];
    children_.erase(children_.begin() + static_cast<std::ptrdiff_t>(index));
    insertChild(child, child->localZOrder_);
}

void Node::addChild(Node* child, int z) {
    if (!child) return;
    if (child->parent_) {
        log("addChild: node already has a parent; ignored");
        return;
    }
    child->orderOfArrival_ = nextOrderOfArrival++;
    child->parent_ = this;
    insertChild(child, z);
    child->markTransformDirty();
    // Entering comes last, so the child's hooks already find its parent and its place among the
    // siblings.
    if (running_) child->onEnter();
}

void Node::addChild(Node* child, int z, int tag) {
    if (!child) return;
    child->tag_ = tag;
    addChild(child, z);
}

Node* Node::getChildByTag(int tag) const {
    // Untagged nodes share the default tag -1, so asking for -1 gives the first untagged child.
    for (const auto& child : children_) {
        if (child->tag_ == tag) return child.get();
    }
    return nullptr;
}

void Node::removeFromParent(bool cleanup) {
    if (parent_) parent_->removeChild(this, cleanup);
}

void Node::removeChild(Node* child, bool cleanup) {
    size_t index = indexOfChild(child);
    if (index < children_.size()) detachChild(index, cleanup);
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* child = getChildByTag(tag)) removeChild(child, cleanup);
}

// The size is read afresh on each pass, since exit and clean-up hooks may add or remove children.
void Node::removeAllChildren(bool cleanup) {
    while (!children_.empty()) detachChild(children_.size() - 1, cleanup);
}

void Node::detachChild(size_t index, bool cleanup) {
    // Keep the child alive until it has left and cleaned up.
    Ref<Node> child = children_[index];
    // Both hooks run while the parent link is intact; a menu item, for one, finds its menu through
    // it.
    if (child->running_) child->onExit();
    if (cleanup) child->cleanup();
    // Exit and clean-up hooks may have reordered the children.
    size_t now = indexOfChild(child.get());
    // Not found means that a hook has already taken the child out, and there is nothing to erase.
    if (now < children_.size())
        children_.erase(children_.begin() + static_cast<std::ptrdiff_t>(now));
    child->parent_ = nullptr;
    child->markTransformDirty();
}

uint64_t Node::latestTransformStamp() {
    return latestStamp;
}

// Only this node is stamped, not its descendants: their cached transforms are relative to their
// parents and stay valid. Whoever follows a world position must look at the stamps of the
// ancestors too.
void Node::markTransformDirty() {
    transformDirty_ = true;
    transformStamp_ = ++latestStamp;
}

AffineTransform Node::nodeToParentTransform() const {
    if (!transformDirty_) return transform_;
    // Scale, then skew, then rotate (clockwise with y up) about the anchor.
    float c = std::cos(radians(rotation_));
    float s = std::sin(radians(rotation_));
    AffineTransform scale{scaleX_, 0, 0, scaleY_, 0, 0};
    AffineTransform skew{1, std::tan(radians(skewY_)), std::tan(radians(skewX_)), 1, 0, 0};
    AffineTransform rotate{c, -s, s, c, 0, 0};
    AffineTransform linear = rotate * skew * scale;
    Vec2 anchor = anchorPointInPoints();
    Vec2 pivotInParent = positionIsBottomLeft_ ? position_ + anchor : position_;
    // The translation puts the transformed anchor on the pivot. Example: size 100x50, anchor 0.5,
    // scale 2, position (200, 100): the anchor (50, 25) moves to (100, 50), so the translation is
    // (100, 50). When placed by the bottom-left corner the pivot is (250, 125) and the translation
    // (150, 75).
    Vec2 moved = linear.apply(anchor);
    linear.tx = pivotInParent.x - moved.x;
    linear.ty = pivotInParent.y - moved.y;
    transform_ = linear;
    transformDirty_ = false;
    return transform_;
}

AffineTransform Node::nodeToWorldTransform() const {
    AffineTransform transform = nodeToParentTransform();
    // Each ancestor multiplies from the left, so the node's own transform applies first and the
    // root's last.
    for (const Node* p = parent_; p; p = p->parent_)
        transform = p->nodeToParentTransform() * transform;
    return transform;
}

AffineTransform Node::worldToNodeTransform() const {
    return nodeToWorldTransform().inverse();
}

Vec2 Node::convertToNodeSpace(Vec2 worldPoint) const {
    return worldToNodeTransform().apply(worldPoint);
}

Vec2 Node::convertToWorldSpace(Vec2 nodePoint) const {
    return nodeToWorldTransform().apply(nodePoint);
}

Rect Node::boundingBox() const {
    // Covers this node's content only; children reaching beyond it do not widen the box.
    return nodeToParentTransform().applyToRect({0, 0, contentSize_.width, contentSize_.height});
}

void Node::setPhysicsBody(Ref<PhysicsBody> body) {
    // Setting the same body again must stop here, or the next check would refuse it as already
    // owned. A null body passes both checks and just detaches the old one.
    if (body == physicsBody_) return;
    if (body && body->node()) {
        log("setPhysicsBody: the body already belongs to another node; ignored");
        return;
    }
    if (physicsBody_) physicsBody_->detachFromNode();
    physicsBody_ = std::move(body);
    if (physicsBody_) physicsBody_->attachTo(this);
}

void Node::onEnter() {
    // Set before the walk, so a child added by an enter hook is entered by addChild at once; the
    // loop then skips whatever is already running.
    running_ = true;
    if (physicsBody_) physicsBody_->joinWorldOfScene();
    // A child may be removed by another's enter hook: walk a snapshot.
    std::vector<Ref<Node>> snapshot = children_;
    for (auto& child : snapshot) {
        if (child->parent_ == this && !child->running_) child->onEnter();
    }
}

void Node::onExit() {
    // Children leave before the node itself, the reverse of entering.
    std::vector<Ref<Node>> snapshot = children_;
    for (auto& child : snapshot) {
        if (child->parent_ == this && child->running_) child->onExit();
    }
    if (physicsBody_) physicsBody_->leaveWorld();
    running_ = false;
    Director::instance().eventDispatcher().cancelTouchesOf(this);
}

void Node::cleanup() {
    Director& director = Director::instance();
    director.actionManager().removeAllActionsFromTarget(this);
    director.scheduler().unscheduleAllForTarget(this);
    director.eventDispatcher().removeListenersForNode(this);
    if (PhysicsWorld* world = PhysicsWorld::of(*this)) world->removeContactListenersOf(this);
    if (physicsBody_) physicsBody_->leaveWorld();
    // Clean-up reaches all descendants, running or not, so a subtree detached earlier without it
    // can still be cleaned.
    std::vector<Ref<Node>> snapshot = children_;
    for (auto& child : snapshot) child->cleanup();
}

void Node::lastReferenceReleasing() {
    // Still whole, so that stopping its actions may touch it. Once the
    // director is gone there is nothing left to let go of.
    if (Director* director = Director::current()) {
        director->actionManager().forgetTarget(this);
        director->scheduler().unscheduleAllForTarget(this);
        director->eventDispatcher().removeListenersForNode(this);
    }
}

void Node::update(float) {}

void Node::scheduleUpdate() {
    Director& director = Director::instance();
    director.scheduler().scheduleUpdate(this, director.frameCount());
}

void Node::unscheduleUpdate() {
    Director::instance().scheduler().unscheduleUpdate(this);
}

void Node::schedule(TimerCallback callback, float interval, const std::string& key) {
    schedule(std::move(callback), interval, Scheduler::kRepeatForever, 0, key);
}

void Node::schedule(TimerCallback callback, float interval, int repeat, float delay,
                    const std::string& key) {
    Director& director = Director::instance();
    director.scheduler().schedule(std::move(callback), this, interval, repeat, delay, key,
                                  director.frameCount());
}

void Node::scheduleOnce(TimerCallback callback, float delay, const std::string& key) {
    Director& director = Director::instance();
    // No repeats after the first firing, so the delay alone decides when it comes.
    director.scheduler().schedule(std::move(callback), this, 0, 0, delay, key,
                                  director.frameCount());
}

void Node::unschedule(const std::string& key) {
    Director::instance().scheduler().unschedule(key, this);
}

void Node::unscheduleAllCallbacks() {
    Director::instance().scheduler().unscheduleAllForTarget(this);
}

bool Node::isScheduled(const std::string& key) const {
    return Director::instance().scheduler().isScheduled(key, this);
}

ActionHandle Node::runAction(Ref<Action> action) {
    Director& director = Director::instance();
    return director.actionManager().addAction(std::move(action), this, director.frameCount());
}

void Node::stopAllActions() {
    Director::instance().actionManager().removeAllActionsFromTarget(this);
}

void Node::stopAction(ActionHandle run) {
    Director::instance().actionManager().removeAction(run, this);
}

void Node::stopActionByTag(int tag) {
    Director::instance().actionManager().removeActionByTag(tag, this);
}

Action* Node::getActionByTag(int tag) const {
    return Director::instance().actionManager().getActionByTag(tag, this);
}

size_t Node::numberOfRunningActions() const {
    return Director::instance().actionManager().numberOfRunningActions(this);
}

void Node::pause() {
    // Pausing again is not skipped: a second call also freezes what was started since the first.
    paused_ = true;
    Director& director = Director::instance();
    director.actionManager().pauseTarget(this);
    director.scheduler().pauseTarget(this);
    director.eventDispatcher().pauseListenersForNode(this);
}

void Node::resume() {
    // The pause is a flag, not a count, so one resume ends any number of pauses.
    if (!paused_) return;
    paused_ = false;
    Director& director = Director::instance();
    director.actionManager().resumeTarget(this);
    director.scheduler().resumeTarget(this);
    director.eventDispatcher().resumeListenersForNode(this);
}

}  // namespace platform
