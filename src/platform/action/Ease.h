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

// The creator and copy every curve without parameters shares.
template <class Self>
class SimpleEase : public EaseAction {
  public:
    using EaseAction::EaseAction;
    // Null for a null action.
    static Ref<Self> create(Ref<IntervalAction> inner) {
        if (!inner) return nullptr;
        return make<Self>(std::move(inner));
    }
    Ref<Action> clone() const override { return make<Self>(innerClone()); }
};

// Back: pulls back a little before moving (in), overshoots and settles (out).
class EaseBackIn final : public SimpleEase<EaseBackIn> {
  public:
    using SimpleEase::SimpleEase;
    Ref<FiniteTimeAction> reverse() const override;

  protected:
    float ease(float t) const override { return easing::backIn(t); }
};

class EaseBackOut final : public SimpleEase<EaseBackOut> {
  public:
    using SimpleEase::SimpleEase;
    Ref<FiniteTimeAction> reverse() const override;

  protected:
    float ease(float t) const override { return easing::backOut(t); }
};

class EaseBackInOut final : public SimpleEase<EaseBackInOut> {
  public:
    using SimpleEase::SimpleEase;
    Ref<FiniteTimeAction> reverse() const override;

  protected:
    float ease(float t) const override { return easing::backInOut(t); }
};

class EaseExponentialIn final : public SimpleEase<EaseExponentialIn> {
  public:
    using SimpleEase::SimpleEase;
    Ref<FiniteTimeAction> reverse() const override;

  protected:
    float ease(float t) const override { return easing::exponentialIn(t); }
};

class EaseExponentialOut final : public SimpleEase<EaseExponentialOut> {
  public:
    using SimpleEase::SimpleEase;
    Ref<FiniteTimeAction> reverse() const override;

  protected:
    float ease(float t) const override { return easing::exponentialOut(t); }
};

class EaseExponentialInOut final : public SimpleEase<EaseExponentialInOut> {
  public:
    using SimpleEase::SimpleEase;
    Ref<FiniteTimeAction> reverse() const override;

  protected:
    float ease(float t) const override { return easing::exponentialInOut(t); }
};

class EaseSineIn final : public SimpleEase<EaseSineIn> {
  public:
    using SimpleEase::SimpleEase;
    Ref<FiniteTimeAction> reverse() const override;

  protected:
    float ease(float t) const override { return easing::sineIn(t); }
};

class EaseSineOut final : public SimpleEase<EaseSineOut> {
  public:
    using SimpleEase::SimpleEase;
    Ref<FiniteTimeAction> reverse() const override;

  protected:
    float ease(float t) const override { return easing::sineOut(t); }
};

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
