#pragma once
// Shows part of a sprite by a percentage: a radial sweep around a midpoint
// or a bar growing from a midpoint along the change rate's axes.

#include "platform/nodes/Sprite.h"

namespace platform {

class ProgressTimer : public Node {
  public:
    enum class Type { Radial, Bar };

    static Ref<ProgressTimer> create(Ref<Sprite> sprite);
    explicit ProgressTimer(Ref<Sprite> sprite);

    Type type() const { return type_; }
    void setType(Type type) { type_ = type; }
    // 0 to 100; values outside are clamped.
    float percentage() const { return percentage_; }
    void setPercentage(float percentage);
    // Where the sweep turns (radial) or the bar starts (bar), as fractions.
    Vec2 midpoint() const { return midpoint_; }
    void setMidpoint(Vec2 midpoint) { midpoint_ = midpoint; }
    // Radial sweeps run clockwise unless reversed.
    bool isReverseDirection() const { return reverse_; }
    void setReverseDirection(bool reverse) { reverse_ = reverse; }
    // Bar: (1, 0) grows horizontally only, (0, 1) vertically, (1, 1) both.
    Vec2 barChangeRate() const { return barChangeRate_; }
    void setBarChangeRate(Vec2 rate) { barChangeRate_ = rate; }

    Sprite* sprite() const { return sprite_.get(); }

    // Shows the sprite's picture (tinted by both colours) clipped to the
    // progress; the sprite itself is not in the tree.
    void draw(Renderer& renderer, const AffineTransform& toWorld, float opacity) override;

  private:
    Ref<Sprite> sprite_;
    Type type_ = Type::Radial;
    float percentage_ = 0;
    Vec2 midpoint_{0.5f, 0.5f};
    bool reverse_ = false;
    Vec2 barChangeRate_{1, 1};
};

}  // namespace platform
