/*
 * Computes the easing curves and passes reshaped progress to a wrapped action. EaseAction starts,
 * steps and stops the inner action along with itself, on the same target, and feeds it ease(t) in
 * place of t. Clones and reverses wrap a fresh inner action, so no two easings share one.
 */
#include "platform/action/Ease.h"

#include <cmath>
#include <numbers>

#include "platform/action/Cloning.h"

namespace platform {

namespace easing {

namespace {

constexpr float kOvershoot = 1.70158f;
constexpr float kInOutOvershoot = kOvershoot * 1.525f;
constexpr float kHalfPi = std::numbers::pi_v<float> / 2;

// Rounding in the formulas must not move the ends: eased actions rely on
// exactly 0 and 1 there. Values beyond the ends (a nested easing's
// overshoot) still go through the formula.
bool atEnd(float t) {
    return t == 0.0f || t == 1.0f;
}

}  // namespace

float backIn(float t) {
    if (atEnd(t)) return t;
    // Negative below t of about 0.63: t = 0.5 gives about -0.088, so the inner action must accept
    // progress below 0.
    return t * t * ((kOvershoot + 1) * t - kOvershoot);
}

float backOut(float t) {
    if (atEnd(t)) return t;
    float u = t - 1;
    return u * u * ((kOvershoot + 1) * u + kOvershoot) + 1;
}

float backInOut(float t) {
    if (atEnd(t)) return t;
    float u = t * 2;
    if (u < 1) return u * u * ((kInOutOvershoot + 1) * u - kInOutOvershoot) / 2;
    // For the second half u now runs from -1 to 0; both halves give 0.5 at t = 0.5.
    u -= 2;
    return u * u * ((kInOutOvershoot + 1) * u + kInOutOvershoot) / 2 + 1;
}

float exponentialIn(float t) {
    if (atEnd(t)) return t;
    // At t = 0 the formula alone gives 2^-10, about 0.001; the end check makes it 0.
    return std::exp2(10 * (t - 1));
}

float exponentialOut(float t) {
    if (atEnd(t)) return t;
    return 1 - std::exp2(-10 * t);
}

float exponentialInOut(float t) {
    if (atEnd(t)) return t;
    if (t < 0.5f) return std::exp2(10 * (2 * t - 1)) / 2;
    return (2 - std::exp2(-10 * (2 * t - 1))) / 2;
}

float sineIn(float t) {
    if (atEnd(t)) return t;
    return 1 - std::cos(t * kHalfPi);
}

float sineOut(float t) {
    if (atEnd(t)) return t;
    return std::sin(t * kHalfPi);
}

float powerIn(float t, float rate) {
    if (atEnd(t)) return t;
    return std::pow(t, rate);
}

float powerOut(float t, float rate) {
    if (atEnd(t)) return t;
    // Undoes powerIn at the same rate: with rate 2, 0.5 goes in to 0.25 and 0.25 comes out as 0.5.
    return std::pow(t, 1 / rate);
}

}  // namespace easing

// The inner action must not be null, as its duration is read here. The base is initialised before
// inner_, so that read comes before the move.
EaseAction::EaseAction(Ref<IntervalAction> inner)
    : IntervalAction(inner->duration()), inner_(std::move(inner)) {}

void EaseAction::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    inner_->startWithTarget(target);
}

void EaseAction::update(float t) {
    inner_->update(ease(t));
}

void EaseAction::stop() {
    inner_->stop();
    IntervalAction::stop();
}

Ref<IntervalAction> EaseAction::innerClone() const {
    return cloneOf(*inner_);
}

// A null result makes CurveEase::reverse return null too, through create.
Ref<IntervalAction> EaseAction::innerReverse() const {
    Ref<FiniteTimeAction> back = inner_->reverse();
    // The reverse of an interval action that reverses at all is an interval
    // action too; anything else cannot be eased.
    return Ref<IntervalAction>(dynamic_cast<IntervalAction*>(back.get()));
}

Ref<EaseIn> EaseIn::create(Ref<IntervalAction> inner, float rate) {
    if (!inner) return nullptr;
    return make<EaseIn>(std::move(inner), rate);
}

Ref<Action> EaseIn::clone() const {
    return create(innerClone(), rate_);
}

Ref<EaseOut> EaseOut::create(Ref<IntervalAction> inner, float rate) {
    if (!inner) return nullptr;
    return make<EaseOut>(std::move(inner), rate);
}

Ref<Action> EaseOut::clone() const {
    return create(innerClone(), rate_);
}

}  // namespace platform
