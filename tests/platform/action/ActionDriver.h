#pragma once
// Drives one action on a node the way the action manager does (start, one
// step per frame, stop once done) without a running scene, so a test can
// look at the node between any two frames.

#include "platform/action/Action.h"
#include "platform/nodes/Node.h"

namespace action_testing {

inline constexpr double kFrame = 1.0 / 60.0;

class ActionDriver {
  public:
    ActionDriver(platform::Ref<platform::Action> action, platform::Node* target)
        : action_(std::move(action)) {
        action_->startWithTarget(target);
    }

    // Steps up to `count` frames, fewer if the action finishes first.
    void stepFrames(int count, double dt = kFrame) {
        for (int i = 0; i < count && !finished_; ++i) {
            ++frame_;
            action_->step(dt);
            if (action_->isDone()) {
                action_->stop();
                finished_ = true;
            }
        }
    }
    void stepUntilDone(int limit = 100000) { stepFrames(limit); }
    void stop() {
        if (!finished_) action_->stop();
        finished_ = true;
    }

    bool finished() const { return finished_; }
    // Frames stepped so far (the one in which it finished, once finished).
    int frame() const { return frame_; }
    platform::Action& action() const { return *action_; }

  private:
    platform::Ref<platform::Action> action_;
    int frame_ = 0;
    bool finished_ = false;
};

}  // namespace action_testing
