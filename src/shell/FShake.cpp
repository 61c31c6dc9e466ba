/*
 * Shakes a node by adding a random offset to its position and remembering that offset, so the next
 * step or the stop can take it out again.
 */
#include "shell/FShake.h"

#include "platform/nodes/Node.h"
#include "shell/ScreenToolkit.h"

using namespace platform;

FShake::FShake() : IntervalAction(0) {}

Ref<FShake> FShake::actionWithDuration(float duration, float strengthX, float strengthY) {
    auto shake = make<FShake>();
    shake->initWithDuration(duration, strengthX, strengthY);
    return shake;
}

Ref<FShake> FShake::actionWithDuration(float duration, float strength) {
    return actionWithDuration(duration, strength, strength);
}

bool FShake::initWithDuration(float duration, float strengthX, float strengthY) {
    setDuration(duration);
    strengthX_ = strengthX;
    strengthY_ = strengthY;
    appliedX_ = appliedY_ = 0;
    return true;
}

void FShake::update(float) {
    Node* node = target();
    if (!node) return;
    float rx = fgRangeRand(-strengthX_, strengthX_);
    float ry = fgRangeRand(-strengthY_, strengthY_);
    Vec2 p = node->position();
    // Only this shake's last offset is removed, so movement from elsewhere survives. A node at 103
    // with 3 applied and -2 drawn goes to 98.
    node->setPosition(p.x - appliedX_ + rx, p.y - appliedY_ + ry);
    appliedX_ = rx;
    appliedY_ = ry;
}

void FShake::stop() {
    if (Node* node = target()) {
        Vec2 p = node->position();
        node->setPosition(p.x - appliedX_, p.y - appliedY_);
    }
    // Cleared so that a second stop does not subtract the offset again.
    appliedX_ = appliedY_ = 0;
    IntervalAction::stop();
}

Ref<Action> FShake::clone() const {
    // The copy carries the settings but starts with no applied offset.
    return actionWithDuration(static_cast<float>(duration()), strengthX_, strengthY_);
}
