#include "platform/action/Animate.h"

#include <algorithm>
#include <cmath>

#include "platform/nodes/Sprite.h"

namespace platform {

namespace {

int loopsOf(const Animation& animation) {
    return std::max(1, animation.loops);
}

}  // namespace

double Animation::duration() const {
    return static_cast<double>(frames.size()) * delayPerFrame * loopsOf(*this);
}

Ref<Animate> Animate::create(Animation animation) {
    if (animation.frames.empty()) return nullptr;
    return make<Animate>(std::move(animation));
}

Animate::Animate(Animation animation)
    : IntervalAction(animation.duration()), animation_(std::move(animation)) {}

void Animate::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    sprite_ = dynamic_cast<Sprite*>(target);
    originalPicture_ = sprite_ ? sprite_->pictureFile() : std::string();
    shownFrame_ = -1;
}

void Animate::update(float t) {
    if (!sprite_ || animation_.frames.empty()) return;
    long frameCount = static_cast<long>(animation_.frames.size());
    long total = frameCount * loopsOf(animation_);
    // Progress arrives as a float: the small bias lets a frame that is due
    // exactly at this step show now rather than one step late.
    // An easing may carry t outside [0, 1]; stay on the first or last frame.
    long frame = std::clamp(static_cast<long>(std::floor(t * total + 1e-4f)), 0L, total - 1);
    if (frame == shownFrame_) return;
    shownFrame_ = frame;
    sprite_->setTexture(animation_.frames[static_cast<size_t>(frame % frameCount)]);
}

void Animate::stop() {
    if (sprite_ && animation_.restoreOriginalFrame) sprite_->setTexture(originalPicture_);
    sprite_ = nullptr;
    IntervalAction::stop();
}

Ref<Action> Animate::clone() const {
    return create(animation_);
}

Ref<FiniteTimeAction> Animate::reverse() const {
    Animation reversed = animation_;
    std::reverse(reversed.frames.begin(), reversed.frames.end());
    return create(std::move(reversed));
}

}  // namespace platform
