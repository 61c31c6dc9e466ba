/*
 * Scrolls a container vertically by moving its y position, which setOffset() keeps between
 * topOffset(), zero or negative, and 0 at the bottom. Touches, the wheel, an automatic scroll and
 * the glide after a drag all go through it. A touch or a wheel turn stops the automatic scroll and
 * the glide; update() then runs at most one of the two, the automatic scroll first. During a drag,
 * samples of the offset are collected, from which the release speed of the glide is worked out.
 */
#include "platform/widgets/ScrollView.h"

#include <climits>
#include <cmath>

#include "platform/nodes/VisibleInTree.h"
#include "platform/runtime/Director.h"
#include "platform/widgets/ScrollViewClipEnd.h"

namespace platform {

namespace {
// The release speed is measured over this many frames before the release.
constexpr uint64_t kVelocityFrames = 4;
constexpr float kMaxGlideSpeed = 6000;
// Fraction of the glide speed left after one second.
constexpr float kGlideDecayPerSecond = 0.1f;
// Exponential decay alone would let the content creep on; from the top speed of 6000 this limit is
// reached after about 2.8 s.
constexpr float kGlideStopSpeed = 10;
}  // namespace

Ref<ScrollView> ScrollView::create(Size viewSize) {
    auto view = make<ScrollView>();
    view->setContentSize(viewSize);
    view->setInnerContainerSize(viewSize);
    return view;
}

ScrollView::ScrollView() : container_(Node::create()), clipEnd_(make<ClipEnd>()) {
    addChild(container_.get(), 0);
    // The highest z puts the clip's end after the container and its siblings.
    addChild(clipEnd_.get(), INT_MAX);

    auto listener = TouchListener::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](Touch* touch, Event*) { return touchBegan(touch); };
    listener->onTouchMoved = [this](Touch* touch, Event*) { touchMoved(touch); };
    listener->onTouchEnded = [this](Touch* touch, Event*) { touchEnded(touch); };
    listener->onTouchCancelled = [this](Touch*, Event*) { touchCancelled(); };
    Director::instance().eventDispatcher().addTouchListener(listener, this);
    auto wheel = WheelListener::create();
    wheel->onWheel = [this](Vec2 location, float steps) { return wheelTurned(location, steps); };
    Director::instance().eventDispatcher().addWheelListener(wheel, this);
    scheduleUpdate();
}

void ScrollView::setContentSize(Size size) {
    Node::setContentSize(size);
    // Starts from the size asked for, not the stretched one: 300 asked for in a viewport of 400
    // gives a container of 400, but 300 again once the viewport shrinks to 200.
    if (container_) setInnerContainerSize(requestedInnerSize_);
}

void ScrollView::setInnerContainerSize(Size size) {
    requestedInnerSize_ = size;
    container_->setContentSize({size.width, std::max(size.height, contentSize().height)});
    setOffset(topOffset());
}

float ScrollView::topOffset() const {
    // A viewport of 400 on content of 1000 gives -600. The container is never lower than the
    // viewport, so this stays at or below 0, as the clamp in setOffset() requires.
    return contentSize().height - container_->contentSize().height;
}

float ScrollView::offset() const {
    return container_->position().y;
}

void ScrollView::setOffset(float y) {
    container_->setPosition(0, std::clamp(y, topOffset(), bottomOffset()));
}

void ScrollView::jumpToBottom() {
    // Left running, either motion would pull the content away again in the next update.
    autoScroll_.active = false;
    velocity_ = 0;
    setOffset(bottomOffset());
}

void ScrollView::scrollToTop(float seconds, bool attenuated) {
    velocity_ = 0;
    autoScroll_ = {true, attenuated, offset(), topOffset(), std::max(0.0f, seconds), 0};
}

bool ScrollView::viewportContainsWorldPoint(Vec2 worldPoint) const {
    Size size = contentSize();
    return Rect{0, 0, size.width, size.height}.containsPoint(convertToNodeSpace(worldPoint));
}

void ScrollView::update(float dt) {
    if (autoScroll_.active) {
        AutoScroll& a = autoScroll_;
        a.elapsed += dt;
        float progress = a.duration > 0 ? std::min(1.0f, a.elapsed / a.duration) : 1.0f;
        // Cubic slowdown: halfway through the time, 0.875 of the way is done.
        if (a.attenuated) progress = 1 - std::pow(1 - progress, 3.0f);
        setOffset(a.from + (a.to - a.from) * progress);
        if (a.elapsed >= a.duration) a.active = false;
        return;
    }
    if (velocity_ == 0 || drag_.tracking) return;
    float wanted = offset() + velocity_ * dt;
    setOffset(wanted);
    // Raising to the power of dt makes the decay independent of the frame rate: two steps of 0.5 s
    // leave a tenth, just like one of 1 s.
    velocity_ *= std::pow(kGlideDecayPerSecond, dt);
    // Content that reached an edge stops there rather than bouncing.
    if (offset() != wanted || std::abs(velocity_) < kGlideStopSpeed) velocity_ = 0;
}

float ScrollView::localY(Touch* touch) const {
    // Measured in the viewport's space, not the container's, which itself moves with the drag.
    return convertToNodeSpace(touch->location()).y;
}

bool ScrollView::touchBegan(Touch* touch) {
    if (drag_.tracking || !isVisibleInTree(*this)) return false;
    if (!viewportContainsWorldPoint(touch->location())) return false;
    // A finger on the list holds it still.
    autoScroll_.active = false;
    velocity_ = 0;
    drag_ = {true, false, localY(touch), touch->location()};
    samples_.clear();
    // This first sample means releaseVelocity() always finds at least one.
    recordSample();
    return true;
}

void ScrollView::touchMoved(Touch* touch) {
    if (!drag_.tracking) return;
    // Tested only until the drag begins, so a finger that returns close to its start keeps
    // scrolling.
    if (!drag_.dragging && touch->location().distance(drag_.startWorld) <= kDragThreshold) return;
    // The first step of a drag includes the way to the threshold, so the
    // content stays under the finger.
    drag_.dragging = true;
    float y = localY(touch);
    setOffset(offset() + (y - drag_.lastY));
    drag_.lastY = y;
    recordSample();
}

void ScrollView::touchEnded(Touch*) {
    if (!drag_.tracking) return;
    // After a mere tap the speed stays at the 0 set by touchBegan().
    if (drag_.dragging) velocity_ = releaseVelocity();
    drag_ = {};
}

void ScrollView::touchCancelled() {
    drag_ = {};
    velocity_ = 0;
}

bool ScrollView::wheelTurned(Vec2 location, float steps) {
    if (!isVisibleInTree(*this) || !viewportContainsWorldPoint(location)) return false;
    autoScroll_.active = false;
    velocity_ = 0;
    // Turned away from the player, the wheel brings up what lies above.
    setOffset(offset() - steps * kWheelStep);
    return true;
}

// Drops samples no longer needed: at frame 16, of those from frames 10, 12 and 13 the first goes,
// since 12 is already four frames old.
void ScrollView::recordSample() {
    uint64_t frame = Director::instance().frameCount();
    samples_.push_back({frame, offset()});
    // Keep the newest sample that is old enough to measure from, and the later ones.
    while (samples_.size() >= 2 && samples_[1].frame + kVelocityFrames <= frame) {
        samples_.erase(samples_.begin());
    }
}

float ScrollView::releaseVelocity() const {
    uint64_t frame = Director::instance().frameCount();
    const Sample* from = &samples_.front();
    for (const Sample& sample : samples_) {
        // Ends on the newest sample at least four frames old, or else stays with the oldest. If
        // the finger rested before lifting, that is the last sample, whose offset equals the
        // current one, so the speed is 0 and nothing glides.
        if (sample.frame + kVelocityFrames <= frame) from = &sample;
    }
    // A drag begun and released within one frame has no time to divide by.
    if (from->frame >= frame) return 0;
    double seconds =
        static_cast<double>(frame - from->frame) * Director::instance().frameInterval();
    // 60 units in 4 frames of 1/60 s make 900 units per second.
    float speed = static_cast<float>((offset() - from->offset) / seconds);
    return std::clamp(speed, -kMaxGlideSpeed, kMaxGlideSpeed);
}

}  // namespace platform
