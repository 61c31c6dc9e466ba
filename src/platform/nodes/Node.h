#pragma once
// The scene graph's element: a transform (position, anchor, size, scale,
// rotation, skew), appearance (visibility, opacity, colour), identity (tag,
// local z) and ordered, owned children. Actions, timers and listeners are
// attached to nodes and run only while the node is in the running scene;
// the engine holds them on the node's behalf without keeping the node
// alive, and drops them when its last owner lets go.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/action/ActionHandle.h"
#include "platform/base/AffineTransform.h"
#include "platform/base/Color.h"
#include "platform/base/Geometry.h"
#include "platform/base/RefCounted.h"

namespace platform {

class Action;
class PhysicsBody;
class Renderer;

class Node : public RefCounted {
  public:
    static Ref<Node> create() { return make<Node>(); }
    Node();
    ~Node() override;

    // Where the anchor point sits in the parent (the bottom-left corner for
    // layers and scenes, see `positionIsBottomLeft`).
    Vec2 position() const { return position_; }
    void setPosition(Vec2 position);
    void setPosition(float x, float y) { setPosition({x, y}); }
    // Anchor in fractions of the content size: the pivot of rotation, scale and skew.
    Vec2 anchorPoint() const { return anchorPoint_; }
    void setAnchorPoint(Vec2 anchor);
    Vec2 anchorPointInPoints() const {
        return {anchorPoint_.x * contentSize_.width, anchorPoint_.y * contentSize_.height};
    }
    Size contentSize() const { return contentSize_; }
    virtual void setContentSize(Size size);

    float scaleX() const { return scaleX_; }
    float scaleY() const { return scaleY_; }
    // The uniform scale; meaningful when both axes agree.
    float scale() const { return scaleX_; }
    void setScale(float scale) { setScale(scale, scale); }
    void setScale(float scaleX, float scaleY);
    void setScaleX(float scaleX) { setScale(scaleX, scaleY_); }
    void setScaleY(float scaleY) { setScale(scaleX_, scaleY); }
    // Degrees, positive clockwise.
    float rotation() const { return rotation_; }
    void setRotation(float degrees);
    float skewX() const { return skewX_; }
    float skewY() const { return skewY_; }
    void setSkewX(float degrees);
    void setSkewY(float degrees);

    bool isVisible() const { return visible_; }
    virtual void setVisible(bool visible) { visible_ = visible; }
    uint8_t opacity() const { return opacity_; }
    virtual void setOpacity(uint8_t opacity) { opacity_ = opacity; }
    Color3 color() const { return color_; }
    virtual void setColor(Color3 color) { color_ = color; }

    int tag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }
    int localZOrder() const { return localZOrder_; }
    void setLocalZOrder(int z);

    // Children, kept sorted by (local z, order of insertion).
    void addChild(Node* child) { addChild(child, child ? child->localZOrder_ : 0); }
    void addChild(Node* child, int z);
    void addChild(Node* child, int z, int tag);
    template <class T>
    void addChild(const Ref<T>& child, int z) {
        addChild(static_cast<Node*>(child.get()), z);
    }
    template <class T>
    void addChild(const Ref<T>& child) {
        addChild(static_cast<Node*>(child.get()));
    }
    template <class T>
    void addChild(const Ref<T>& child, int z, int tag) {
        addChild(static_cast<Node*>(child.get()), z, tag);
    }
    const std::vector<Ref<Node>>& children() const { return children_; }
    size_t childrenCount() const { return children_.size(); }
    // The first child with this tag in (z, insertion) order, or null.
    Node* getChildByTag(int tag) const;
    Node* parent() const { return parent_; }

    // Cleaning up stops the node's actions, timers and listeners (and its
    // descendants'); without it they survive for a later re-attach.
    void removeFromParent(bool cleanup = true);
    void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeAllChildren(bool cleanup = true);

    AffineTransform nodeToParentTransform() const;
    AffineTransform nodeToWorldTransform() const;
    AffineTransform worldToNodeTransform() const;
    Vec2 convertToNodeSpace(Vec2 worldPoint) const;
    Vec2 convertToWorldSpace(Vec2 nodePoint) const;
    // The content rectangle carried into the parent's space, axis-aligned.
    Rect boundingBox() const;
    // Taken from one rising count whenever the node's transform or its parent
    // changes, so that a follower (a physics body) can tell that nothing
    // above it moved without recomputing any transform.
    uint64_t transformStamp() const { return transformStamp_; }
    // The stamp given last, to whichever node.
    static uint64_t latestTransformStamp();

    // The body that stands for this node in the physics world of its scene:
    // it joins the world when the node enters the scene and leaves it when
    // the node exits or is cleaned up. A body belongs to one node at a time.
    void setPhysicsBody(Ref<PhysicsBody> body);
    PhysicsBody* physicsBody() const { return physicsBody_.get(); }

    // Life cycle: entering and leaving the running scene (which cancels the
    // touches the node's listeners claimed), and the final clean-up of
    // everything the engine runs on the node's behalf.
    virtual void onEnter();
    virtual void onExit();
    virtual void cleanup();
    bool isRunning() const { return running_; }

    // The per-frame operation, called when scheduled with `scheduleUpdate`.
    virtual void update(float dt);
    void scheduleUpdate();
    void unscheduleUpdate();

    // Timers under a key; scheduling a key that is pending replaces it.
    // `repeat` counts the extra firings after the first (-1: forever).
    using TimerCallback = std::function<void(float)>;
    void schedule(TimerCallback callback, float interval, const std::string& key);
    void schedule(TimerCallback callback, float interval, int repeat, float delay,
                  const std::string& key);
    void scheduleOnce(TimerCallback callback, float delay, const std::string& key);
    void unschedule(const std::string& key);
    void unscheduleAllCallbacks();
    bool isScheduled(const std::string& key) const;

    // Starts the action now; it receives the time of every later frame.
    // An action runs once at a time: one already running (here or on
    // another node) is refused with a log line and an empty handle.
    ActionHandle runAction(Ref<Action> action);
    template <class T>
    ActionHandle runAction(const Ref<T>& action) {
        return runAction(Ref<Action>(action));
    }
    void stopAllActions();
    // Nothing happens when that run is over or was on another node.
    void stopAction(ActionHandle run);
    void stopActionByTag(int tag);
    Action* getActionByTag(int tag) const;
    size_t numberOfRunningActions() const;

    // Freezes what the node runs at this moment: its actions, update, timers
    // (keeping their remaining time) and touch listeners. Children are not
    // touched, and whatever is started on the node afterwards runs.
    void pause();
    void resume();
    bool isPaused() const { return paused_; }

    // Draws the node itself (not its children) with its world transform and
    // the opacity it inherits; the renderer walks the tree.
    virtual void draw(Renderer& renderer, const AffineTransform& toWorld, float opacity);

    // A node visited by the renderer and by hit tests in draw order: children
    // of negative z, the node itself, then the other children.
    template <class Visitor>
    void visitInDrawOrder(Visitor&& visit);

  protected:
    void lastReferenceReleasing() override;
    // Layers and scenes are placed by their bottom-left corner while their
    // anchor point stays the pivot of rotation and scale.
    void setPositionIsBottomLeft(bool bottomLeft);
    void markTransformDirty();

  private:
    void insertChild(Node* child, int z);
    void detachChild(size_t index, bool cleanup);
    size_t indexOfChild(const Node* child) const;
    void sortChild(Node* child);

    Vec2 position_;
    Vec2 anchorPoint_;
    Size contentSize_;
    float scaleX_ = 1;
    float scaleY_ = 1;
    float rotation_ = 0;
    float skewX_ = 0;
    float skewY_ = 0;
    bool visible_ = true;
    uint8_t opacity_ = 255;
    Color3 color_ = kWhite;
    int tag_ = -1;
    int localZOrder_ = 0;
    uint64_t orderOfArrival_ = 0;
    bool positionIsBottomLeft_ = false;
    bool running_ = false;
    bool paused_ = false;

    mutable AffineTransform transform_;
    mutable bool transformDirty_ = true;
    uint64_t transformStamp_ = 0;

    Node* parent_ = nullptr;
    std::vector<Ref<Node>> children_;
    Ref<PhysicsBody> physicsBody_;
};

template <class Visitor>
void Node::visitInDrawOrder(Visitor&& visit) {
    size_t i = 0;
    for (; i < children_.size() && children_[i]->localZOrder_ < 0; ++i) {
        children_[i]->visitInDrawOrder(visit);
    }
    visit(*this);
    for (; i < children_.size(); ++i) children_[i]->visitInDrawOrder(visit);
}

}  // namespace platform
