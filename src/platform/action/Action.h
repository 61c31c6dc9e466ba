#pragma once
// The base of every action. An action is started on a target node and then
// advanced by the time of each frame; composite actions advance their
// children the same way and hand on the time a finished child did not use.

#include <limits>

#include "platform/base/RefCounted.h"

namespace platform {

class Node;

class Action : public RefCounted {
  public:
    // Time below this is treated as zero when deciding whether an action has
    // reached its end, so six frames of 1/60 s finish a 0.1 s action.
    static constexpr double kTimeEpsilon = 1e-6;
    static constexpr int kInvalidTag = -1;

    virtual void startWithTarget(Node* target) { target_ = target; }
    // The ordinary stop: the action lets go of its target.
    virtual void stop() { target_ = nullptr; }
    // Advances by `dt` seconds and returns the part of `dt` left over after
    // the action finished (0 while it is still running).
    virtual double step(double dt) = 0;
    virtual bool isDone() const = 0;
    // A fresh, unstarted copy.
    virtual Ref<Action> clone() const = 0;
    // 0 for instant actions, infinity for endless ones.
    virtual double duration() const = 0;

    Node* target() const { return target_; }
    int tag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

  private:
    Node* target_ = nullptr;
    int tag_ = kInvalidTag;
};

// An action with a finite duration, the kind sequences and repeats compose.
class FiniteTimeAction : public Action {
  public:
    double duration() const override { return duration_; }
    // The action that undoes this one, where there is one (null otherwise).
    virtual Ref<FiniteTimeAction> reverse() const { return nullptr; }

  protected:
    explicit FiniteTimeAction(double duration) : duration_(duration < 0 ? 0 : duration) {}
    void setDuration(double duration) { duration_ = duration < 0 ? 0 : duration; }

  private:
    double duration_;
};

// Runs over a duration and sees its progress as t in [0, 1]; the last call
// is always update(1), so end states are exact.
class IntervalAction : public FiniteTimeAction {
  public:
    void startWithTarget(Node* target) override;
    double step(double dt) override;
    bool isDone() const override { return done_; }
    double elapsed() const { return elapsed_; }

    // Progress from 0 to 1 (easings may overshoot in between).
    virtual void update(float t) = 0;

  protected:
    explicit IntervalAction(double duration) : FiniteTimeAction(duration) {}

  private:
    double elapsed_ = 0;
    bool done_ = false;
};

// Does its work once, on its first step, and hands all of the time on.
class InstantAction : public FiniteTimeAction {
  public:
    void startWithTarget(Node* target) override;
    double step(double dt) override;
    bool isDone() const override { return done_; }

    virtual void execute() = 0;

  protected:
    InstantAction() : FiniteTimeAction(0) {}

  private:
    bool done_ = false;
};

}  // namespace platform
