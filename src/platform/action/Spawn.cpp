/*
 * Runs its child actions at the same time on one target. Starting begins them all, and each step
 * drives those still running and stops the ones that finish. A flag per child and a count of the
 * set flags change together; the spawn is done when the count reaches zero.
 */
#include "platform/action/Spawn.h"

#include <algorithm>

#include "platform/action/Cloning.h"
#include "platform/action/DelayTime.h"
#include "platform/action/Sequence.h"

namespace platform {

namespace {

double longestDuration(const std::vector<Ref<FiniteTimeAction>>& actions) {
    double longest = 0;
    for (const auto& action : actions) longest = std::max(longest, action->duration());
    return longest;
}

}  // namespace

Ref<Spawn> Spawn::create(std::vector<Ref<FiniteTimeAction>> actions) {
    return make<Spawn>(std::move(actions));
}

Spawn::Spawn(std::vector<Ref<FiniteTimeAction>> actions) : FiniteTimeAction(0) {
    std::erase_if(actions, [](const Ref<FiniteTimeAction>& action) { return !action; });
    actions_ = std::move(actions);
    // One flag per child, sized after the null entries are gone so that both vectors share their
    // indices.
    running_.assign(actions_.size(), false);
    setDuration(longestDuration(actions_));
}

void Spawn::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    for (size_t i = 0; i < actions_.size(); ++i) {
        actions_[i]->startWithTarget(target);
        running_[i] = true;
    }
    runningCount_ = actions_.size();
}

double Spawn::step(double dt) {
    double leftover = dt;
    bool anyFinished = false;
    for (size_t i = 0; i < actions_.size(); ++i) {
        if (!running_[i]) continue;
        FiniteTimeAction& child = *actions_[i];
        double left = child.step(dt);
        // A child may have stopped this spawn by cleaning up the node.
        if (!target()) return 0;
        if (!child.isDone()) continue;
        // Flag and count change before the child stops, so a stop() of the spawn made from inside
        // that call skips this child.
        running_[i] = false;
        --runningCount_;
        child.stop();
        if (!target()) return 0;
        // Keeps the smallest remainder of the children finishing in this step: with 0.3 and 0.1
        // left, the later finisher decides and 0.1 is handed on.
        leftover = anyFinished ? std::min(leftover, left) : left;
        anyFinished = true;
    }
    // With no children, or when all had finished before, leftover is still dt and the whole step
    // is handed back.
    return runningCount_ == 0 ? leftover : 0;
}

void Spawn::stop() {
    for (size_t i = 0; i < actions_.size(); ++i) {
        if (!running_[i]) continue;
        running_[i] = false;
        --runningCount_;
        actions_[i]->stop();
    }
    FiniteTimeAction::stop();
}

Ref<Action> Spawn::clone() const {
    std::vector<Ref<FiniteTimeAction>> copies;
    copies.reserve(actions_.size());
    for (const auto& action : actions_) copies.push_back(cloneOf(*action));
    return create(std::move(copies));
}

Ref<FiniteTimeAction> Spawn::reverse() const {
    std::vector<Ref<FiniteTimeAction>> reversed;
    reversed.reserve(actions_.size());
    for (const auto& action : actions_) {
        Ref<FiniteTimeAction> back = action->reverse();
        if (!back) return nullptr;
        // For children of 1 and 3 seconds the shorter one ran from 0 to 1, so its reverse waits 2
        // and runs from 2 to 3.
        double wait = duration() - action->duration();
        if (wait >= kTimeEpsilon) back = Sequence::create(DelayTime::create(wait), back);
        reversed.push_back(std::move(back));
    }
    return create(std::move(reversed));
}

}  // namespace platform
