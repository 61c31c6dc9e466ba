#pragma once
// Frame animation: an Animation lists picture files shown one after another
// for a fixed time each; Animate plays it on a Sprite by swapping its
// picture. On any other kind of node it only takes its time.

#include <string>
#include <vector>

#include "platform/action/Action.h"

namespace platform {

class Sprite;

struct Animation {
    std::vector<std::string> frames;
    double delayPerFrame = 0;
    // Times the frames are played through.
    int loops = 1;
    // Puts the sprite's own picture back when the animation stops.
    bool restoreOriginalFrame = false;

    double duration() const;
};

class Animate final : public IntervalAction {
  public:
    // Null when the animation has no frames.
    static Ref<Animate> create(Animation animation);
    explicit Animate(Animation animation);

    const Animation& animation() const { return animation_; }

    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;
    Ref<Action> clone() const override;
    // The same frames in the opposite order.
    Ref<FiniteTimeAction> reverse() const override;

  private:
    Animation animation_;
    Sprite* sprite_ = nullptr;
    std::string originalPicture_;
    // Index of the frame on show, counted across loops (-1: none yet).
    long shownFrame_ = -1;
};

}  // namespace platform
