/*
 * Builds the timed turn for a sequence number: turns picks the steps and rotationSequence appends
 * the caller's callback and joins them. Step angles are relative in RotateBy but absolute in
 * RotateTo, so reordering them changes the end angle.
 */
#include "gameplay/RotationSequences.h"

#include <vector>

#include "platform/action/DelayTime.h"
#include "platform/action/Instant.h"
#include "platform/action/Jump.h"
#include "platform/action/Rotate.h"
#include "platform/action/Sequence.h"

using namespace platform;

namespace {

std::vector<Ref<FiniteTimeAction>> turns(int number) {
    switch (number) {
        case 1:
            return {RotateBy::create(5, 180), DelayTime::create(5), RotateBy::create(3, -180)};
        case 2:
            return {RotateBy::create(10, 360), DelayTime::create(25), RotateTo::create(3, -360)};
        case 3:
            // Returns to 0 before the last turn, so it ends at -90.
            return {RotateBy::create(2, 90), DelayTime::create(10),
                    JumpBy::create(5, {0, 0}, 25, 10), RotateTo::create(6, 0),
                    RotateBy::create(8, -90)};
        case 4:
            return {RotateBy::create(10, -100), RotateBy::create(5, 100)};
        // Sequence 5, and any number outside 1..5.
        default:
            return {RotateBy::create(10, -360)};
    }
}

}  // namespace

Ref<FiniteTimeAction> rotationSequence(int number, std::function<void()> then) {
    std::vector<Ref<FiniteTimeAction>> steps = turns(number);
    // Last in the list, so the callback waits for every turn.
    steps.push_back(CallFunc::create(std::move(then)));
    return Sequence::create(std::move(steps));
}
