#pragma once
// A vertical list: a viewport (the node's content size) onto a taller inner
// container, drawn clipped to the viewport. A drag that starts inside it,
// also on a `Button` in the list, scrolls the content, which glides on after
// release and never leaves the viewport's edges; so does the mouse wheel
// turned over it.

#include <vector>

#include "platform/nodes/Node.h"
#include "platform/runtime/Touch.h"

namespace platform {

class ScrollView : public Node {
  public:
    // How far a finger must travel before a touch becomes a drag rather
    // than a tap, in design units.
    static constexpr float kDragThreshold = 8;
    // How far one step of the mouse wheel scrolls, in design units.
    static constexpr float kWheelStep = 40;

    static Ref<ScrollView> create(Size viewSize);
    ScrollView();

    // Where the content goes (children of the scroll view itself with a
    // negative z are drawn before the clip).
    Node* innerContainer() const { return container_.get(); }
    // Shows the top of the content; a container lower than the viewport is
    // made as tall as the viewport.
    void setInnerContainerSize(Size size);
    void setContentSize(Size size) override;

    // The last part of the content, at once.
    void jumpToBottom();
    // Glides to the first part of the content over `seconds`, slowing down
    // towards the end when `attenuated`. A touch stops it.
    void scrollToTop(float seconds, bool attenuated);
    bool isAutoScrolling() const { return autoScroll_.active; }

    // Whether a point in world space lies inside the viewport.
    bool viewportContainsWorldPoint(Vec2 worldPoint) const;

    void update(float dt) override;
    void draw(Renderer& renderer, const AffineTransform& toWorld, float opacity) override;

  private:
    class ClipEnd;

    // Container y with the top of the content at the top of the viewport,
    // and with its bottom at the bottom.
    float topOffset() const;
    float bottomOffset() const { return 0; }
    void setOffset(float y);
    float offset() const;

    bool touchBegan(Touch* touch);
    void touchMoved(Touch* touch);
    void touchEnded(Touch* touch);
    void touchCancelled();
    bool wheelTurned(Vec2 location, float steps);
    float localY(Touch* touch) const;
    void recordSample();
    float releaseVelocity() const;

    Ref<Node> container_;
    Ref<Node> clipEnd_;
    // As asked for; the container itself is at least as tall as the viewport.
    Size requestedInnerSize_;
    bool clipPushed_ = false;

    struct Drag {
        bool tracking = false;
        bool dragging = false;
        float lastY = 0;
        Vec2 startWorld;
    } drag_;
    // Container offsets of the recent frames of a drag, for the release speed.
    struct Sample {
        uint64_t frame;
        float offset;
    };
    std::vector<Sample> samples_;
    float velocity_ = 0;  // units per second, while gliding after a drag

    struct AutoScroll {
        bool active = false;
        bool attenuated = false;
        float from = 0;
        float to = 0;
        float duration = 0;
        float elapsed = 0;
    } autoScroll_;
};

}  // namespace platform
