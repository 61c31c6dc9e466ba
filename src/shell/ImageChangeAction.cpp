/*
 * Changes a picture by starting a separate sequence on the target, while this action itself only
 * measures time.
 */
#include "shell/ImageChangeAction.h"

#include "platform/action/Animate.h"
#include "platform/action/DelayTime.h"
#include "platform/action/Sequence.h"
#include "platform/nodes/Node.h"

using namespace platform;

Ref<ImageChangeAction> ImageChangeAction::create(const std::string& fileName, float duration) {
    // Callers have to check for null before they put the result into a sequence.
    if (fileName.empty()) return nullptr;
    return make<ImageChangeAction>(fileName, duration);
}

ImageChangeAction::ImageChangeAction(std::string fileName, float duration)
    : IntervalAction(duration), fileName_(std::move(fileName)) {}

void ImageChangeAction::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    Animation animation;
    animation.frames = {fileName_};
    animation.delayPerFrame = 0.1;
    // The one frame lasts 0.1 s before the wait, so for a duration of 0.5 the inner sequence runs
    // 0.6 s, slightly longer than this action.
    target->runAction(Sequence::create(Ref<FiniteTimeAction>(Animate::create(std::move(animation))),
                                       Ref<FiniteTimeAction>(DelayTime::create(duration()))));
}

Ref<Action> ImageChangeAction::clone() const {
    return make<ImageChangeAction>(fileName_, static_cast<float>(duration()));
}
