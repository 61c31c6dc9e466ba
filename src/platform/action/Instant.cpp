/*
 * Carries out the instant actions; Show and Hide each build the other as their reverse.
 */
#include "platform/action/Instant.h"

#include "platform/nodes/Node.h"

namespace platform {

Ref<CallFunc> CallFunc::create(std::function<void()> callback) {
    return make<CallFunc>(std::move(callback));
}

void CallFunc::execute() {
    // Calling an empty std::function would throw, so an empty callback does nothing.
    if (callback_) callback_();
}

Ref<RemoveSelf> RemoveSelf::create() {
    return make<RemoveSelf>();
}

void RemoveSelf::execute() {
    // Keep this last: the clean-up stops this action as well.
    target()->removeFromParent(true);
}

Ref<Show> Show::create() {
    return make<Show>();
}

void Show::execute() {
    target()->setVisible(true);
}

Ref<FiniteTimeAction> Show::reverse() const {
    return Hide::create();
}

Ref<Hide> Hide::create() {
    return make<Hide>();
}

void Hide::execute() {
    target()->setVisible(false);
}

Ref<FiniteTimeAction> Hide::reverse() const {
    return Show::create();
}

}  // namespace platform
