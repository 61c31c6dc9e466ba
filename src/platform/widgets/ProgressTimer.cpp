/*
 * Holds the sprite and the progress to show, taking the content size from the sprite once, at
 * construction; without a sprite the size stays untouched.
 */
#include "platform/widgets/ProgressTimer.h"

#include <algorithm>

namespace platform {

Ref<ProgressTimer> ProgressTimer::create(Ref<Sprite> sprite) {
    return make<ProgressTimer>(std::move(sprite));
}

ProgressTimer::ProgressTimer(Ref<Sprite> sprite) : sprite_(std::move(sprite)) {
    setAnchorPoint({0.5f, 0.5f});
    if (sprite_) setContentSize(sprite_->contentSize());
}

void ProgressTimer::setPercentage(float percentage) {
    percentage_ = std::clamp(percentage, 0.0f, 100.0f);
}

}  // namespace platform
