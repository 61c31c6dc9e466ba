/*
 * Plays its child actions in order on one target. Starting begins the first child; each step
 * drives the current one, stops it when done and starts the next, passing on unused time within
 * the same call. An index marks the current child and a flag tells whether it is started and not
 * yet stopped, which is what stopping the sequence relies on.
 */
#include "platform/action/Sequence.h"

#include <algorithm>

#include "platform/action/Cloning.h"

namespace platform {

namespace {

double totalDuration(const std::vector<Ref<FiniteTimeAction>>& actions) {
    double total = 0;
    for (const auto& action : actions) total += action->duration();
    return total;
}

}  // namespace

Ref<Sequence> Sequence::create(std::vector<Ref<FiniteTimeAction>> actions) {
    return make<Sequence>(std::move(actions));
}

Sequence::Sequence(std::vector<Ref<FiniteTimeAction>> actions) : FiniteTimeAction(0) {
    std::erase_if(actions, [](const Ref<FiniteTimeAction>& action) { return !action; });
    actions_ = std::move(actions);
    // Set only now because the sum dereferences every entry, so the null ones must be gone first.
    setDuration(totalDuration(actions_));
}

void Sequence::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    current_ = 0;
    currentRunning_ = false;
    if (!actions_.empty()) startCurrent();
}

void Sequence::startCurrent() {
    actions_[current_]->startWithTarget(target());
    currentRunning_ = true;
}

double Sequence::step(double dt) {
    while (current_ < actions_.size()) {
        FiniteTimeAction& child = *actions_[current_];
        double left = child.step(dt);
        // The child may have stopped this sequence (a callback or RemoveSelf
        // cleaning up the node): nothing of it may be touched any more.
        if (!target()) return 0;
        if (!child.isDone()) return 0;
        // Cleared before the child stops: if that call leads back into stop(), the flag keeps the
        // child from being stopped twice.
        currentRunning_ = false;
        child.stop();
        if (!target()) return 0;
        // Moving the index past the last child is also what makes isDone() true.
        if (++current_ == actions_.size()) return left;
        startCurrent();
        // A child that takes time starts counting in the next frame.
        if (left <= 0 && actions_[current_]->duration() >= kTimeEpsilon) return 0;
        // If the first child returns 0.5 of a step of 1.5, the next child is stepped with 0.5 in
        // this same call.
        dt = left;
    }
    // Reached only when the sequence is empty or was already finished, so none of the time was
    // used.
    return dt;
}

void Sequence::stop() {
    if (currentRunning_) {
        currentRunning_ = false;
        actions_[current_]->stop();
    }
    FiniteTimeAction::stop();
}

Ref<Action> Sequence::clone() const {
    std::vector<Ref<FiniteTimeAction>> copies;
    copies.reserve(actions_.size());
    for (const auto& action : actions_) copies.push_back(cloneOf(*action));
    return create(std::move(copies));
}

Ref<FiniteTimeAction> Sequence::reverse() const {
    std::vector<Ref<FiniteTimeAction>> reversed;
    reversed.reserve(actions_.size());
    for (auto it = actions_.rbegin(); it != actions_.rend(); ++it) {
        Ref<FiniteTimeAction> back = (*it)->reverse();
        // One child that cannot be reversed gives up the whole reverse; the copies made so far are
        // dropped.
        if (!back) return nullptr;
        reversed.push_back(std::move(back));
    }
    return create(std::move(reversed));
}

}  // namespace platform
