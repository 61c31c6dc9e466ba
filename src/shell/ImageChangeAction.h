#pragma once
// Switches a sprite's picture: when it starts it runs on the target, as an
// action of its own, a one-frame animation of the picture followed by a
// wait of this action's duration. The target shows the picture from the
// next frame on and keeps it; this action just takes its time.

#include <string>

#include "platform/action/Action.h"

class ImageChangeAction : public platform::IntervalAction {
  public:
    // Null when there is no picture to change to.
    static platform::Ref<ImageChangeAction> create(const std::string& fileName, float duration);
    ImageChangeAction(std::string fileName, float duration);

    void startWithTarget(platform::Node* target) override;
    void update(float) override {}
    platform::Ref<platform::Action> clone() const override;
    const std::string& fileName() const { return fileName_; }

  private:
    std::string fileName_;
};
