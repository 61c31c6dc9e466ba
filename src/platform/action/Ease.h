#pragma once
// Easings: interval actions that run another interval action with its
// progress reshaped by a standard curve. Every curve is exactly 0 at 0 and
// exactly 1 at 1, so the eased action still ends on its exact end state.

#include "platform/action/Action.h"

namespace platform {

namespace easing {

float backIn(float t);
float backOut(float t);
float backInOut(float t);
float exponentialIn(float t);
float exponentialOut(float t);
float exponentialInOut(float t);
float sineIn(float t);
float sineOut(float t);
// t^rate and t^(1/rate).
float powerIn(float t, float rate);
float powerOut(float t, float rate);

}  // namespace easing

class EaseAction : public IntervalAction {
  public:
    explicit EaseAction(Ref<IntervalAction> inner);

    IntervalAction* inner() const { return inner_.get(); }

    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;

  protected:
    virtual float ease(float t) const = 0;
    Ref<IntervalAction> innerClone() const;
    // Null when the inner action has no reverse.
    Ref<IntervalAction> innerReverse() const;

  private:
    Ref<IntervalAction> inner_;
};

// The curves without parameters, each with the curve its reverse runs: an
// in-curve reverses into its out-curve and back, an in-out curve into itself.
enum class Curve {
    BackIn,
    BackOut,
    BackInOut,
    ExponentialIn,
    ExponentialOut,
    ExponentialInOut,
    SineIn,
    SineOut,
};

struct CurveEntry {
    Curve curve;
    float (*shape)(float t);
    Curve reversed;
};

inline constexpr CurveEntry kCurves[] = {
    {Curve::BackIn, easing::backIn, Curve::BackOut},
    {Curve::BackOut, easing::backOut, Curve::BackIn},
    {Curve::BackInOut, easing::backInOut, Curve::BackInOut},
    {Curve::ExponentialIn, easing::exponentialIn, Curve::ExponentialOut},
    {Curve::ExponentialOut, easing::exponentialOut, Curve::ExponentialIn},
    {Curve::ExponentialInOut, easing::exponentialInOut, Curve::ExponentialInOut},
    {Curve::SineIn, easing::sineIn, Curve::SineOut},
    {Curve::SineOut, easing::sineOut, Curve::SineIn},
};

constexpr const CurveEntry& curveEntry(Curve curve) {
    return kCurves[static_cast<int>(curve)];
}

// An easing by one curve of the table. Back: pulls back a little before
// moving (in), overshoots and settles (out). Exponential and sine: slow at
// the start (in), at the end (out), or at both (in-out).
template <Curve kCurve>
class CurveEase final : public EaseAction {
  public:
    static_assert(curveEntry(kCurve).curve == kCurve, "kCurves lists the curves in order");

    using EaseAction::EaseAction;
    // Null for a null action.
    static Ref<CurveEase> create(Ref<IntervalAction> inner) {
        if (!inner) return nullptr;
        return make<CurveEase>(std::move(inner));
    }
    Ref<Action> clone() const override { return make<CurveEase>(innerClone()); }
    Ref<FiniteTimeAction> reverse() const override {
        return CurveEase<curveEntry(kCurve).reversed>::create(innerReverse());
    }

  protected:
    float ease(float t) const override { return curveEntry(kCurve).shape(t); }
};

using EaseBackIn = CurveEase<Curve::BackIn>;
using EaseBackOut = CurveEase<Curve::BackOut>;
using EaseBackInOut = CurveEase<Curve::BackInOut>;
using EaseExponentialIn = CurveEase<Curve::ExponentialIn>;
using EaseExponentialOut = CurveEase<Curve::ExponentialOut>;
using EaseExponentialInOut = CurveEase<Curve::ExponentialInOut>;
using EaseSineIn = CurveEase<Curve::SineIn>;
using EaseSineOut = CurveEase<Curve::SineOut>;

// Power curves with a rate: t^rate (in) and t^(1/rate) (out).
class EaseIn final : public EaseAction {
  public:
    // Null for a null action.
    static Ref<EaseIn> create(Ref<IntervalAction> inner, float rate);
    EaseIn(Ref<IntervalAction> inner, float rate) : EaseAction(std::move(inner)), rate_(rate) {}
    Ref<Action> clone() const override;

  protected:
    float ease(float t) const override { return easing::powerIn(t, rate_); }

  private:
    float rate_;
};

class EaseOut final : public EaseAction {
  public:
    // Null for a null action.
    static Ref<EaseOut> create(Ref<IntervalAction> inner, float rate);
    EaseOut(Ref<IntervalAction> inner, float rate) : EaseAction(std::move(inner)), rate_(rate) {}
    Ref<Action> clone() const override;

  protected:
    float ease(float t) const override { return easing::powerOut(t, rate_); }

  private:
    float rate_;
};

}  // namespace platform
