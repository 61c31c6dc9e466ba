#include "platform/action/Repeat.h"

#include <limits>

#include "platform/action/Cloning.h"

namespace platform {

namespace {

// Steps `action` on behalf of `owner`, restarting it each time it finishes,
// until `runs` returns false. Returns the time left after the last run, or 0
// while runs remain or when the owner was stopped from inside a run.
template <class MoreRuns>
double loop(Action& owner, FiniteTimeAction& action, bool& running, double dt, MoreRuns runs) {
    for (;;) {
        double left = action.step(dt);
        // The run may have stopped the owner (a callback or RemoveSelf
        // cleaning up the node): nothing of it may be touched any more.
        if (!owner.target()) return 0;
        if (!action.isDone()) return 0;
        running = false;
        action.stop();
        if (!owner.target()) return 0;
        if (!runs()) return left;
        action.startWithTarget(owner.target());
        running = true;
        // Without duration the action would finish again at once, for ever.
        if (left <= 0 || action.duration() < Action::kTimeEpsilon) return 0;
        dt = left;
    }
}

}  // namespace

Ref<Repeat> Repeat::create(Ref<FiniteTimeAction> action, int times) {
    if (!action) return nullptr;
    return make<Repeat>(std::move(action), times);
}

Repeat::Repeat(Ref<FiniteTimeAction> action, int times)
    : FiniteTimeAction(action->duration() * (times > 0 ? times : 0)),
      action_(std::move(action)),
      times_(times) {}

void Repeat::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    completed_ = 0;
    running_ = false;
    if (times_ > 0) {
        action_->startWithTarget(target);
        running_ = true;
    }
}

double Repeat::step(double dt) {
    if (isDone()) return dt;
    return loop(*this, *action_, running_, dt, [this] { return ++completed_ < times_; });
}

void Repeat::stop() {
    if (running_) {
        running_ = false;
        action_->stop();
    }
    FiniteTimeAction::stop();
}

Ref<Action> Repeat::clone() const {
    return create(cloneOf(*action_), times_);
}

Ref<FiniteTimeAction> Repeat::reverse() const {
    Ref<FiniteTimeAction> back = action_->reverse();
    if (!back) return nullptr;
    return create(std::move(back), times_);
}

Ref<RepeatForever> RepeatForever::create(Ref<FiniteTimeAction> action) {
    if (!action) return nullptr;
    return make<RepeatForever>(std::move(action));
}

RepeatForever::RepeatForever(Ref<FiniteTimeAction> action) : action_(std::move(action)) {}

void RepeatForever::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    action_->startWithTarget(target);
    running_ = true;
}

double RepeatForever::step(double dt) {
    loop(*this, *action_, running_, dt, [] { return true; });
    return 0;
}

void RepeatForever::stop() {
    if (running_) {
        running_ = false;
        action_->stop();
    }
    Action::stop();
}

Ref<Action> RepeatForever::clone() const {
    return create(cloneOf(*action_));
}

double RepeatForever::duration() const {
    return std::numeric_limits<double>::infinity();
}

}  // namespace platform
