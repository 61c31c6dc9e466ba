#pragma once
// The interval actions that drive one property of a node (its position,
// rotation, scale or skew) over their duration: to an absolute end, by an
// offset that adds up with every other change of the property, or by a
// factor of its value at the start. MoveTo, RotateBy, ScaleTo and the rest
// are this one template over a property.

#include "platform/action/Action.h"
#include "platform/action/Interpolation.h"
#include "platform/base/Geometry.h"

namespace platform {

// What an action's argument is.
enum class Change {
    // The end value: the action ends exactly on it, from the value it found.
    To,
    // An offset, added on top of whatever else changes the property meanwhile.
    By,
    // Factors, axis by axis, of the value the action found; it ends on their product.
    Times,
};

// A Property names a node's value type and how to read and set it:
//   using Value = ...;  static Value get(const Node&);  static void set(Node&, Value);
// and, for the properties given axis by axis, `static Value value(float...)`.
template <class Property, Change kChange>
class PropertyAction final : public IntervalAction {
  public:
    using Value = typename Property::Value;

    static Ref<PropertyAction> create(double duration, Value argument) {
        return make<PropertyAction>(duration, argument);
    }
    // The argument in parts (both axes, or one for both), where the property takes them.
    template <class... Parts>
    requires requires(Parts... parts) { Property::value(parts...); }
    static Ref<PropertyAction> create(double duration, Parts... parts) {
        return create(duration, Property::value(parts...));
    }

    PropertyAction(double duration, Value argument)
        : IntervalAction(duration), argument_(argument) {}

    void startWithTarget(Node* target) override {
        IntervalAction::startWithTarget(target);
        Value current = Property::get(*target);
        if constexpr (kChange == Change::By) {
            change_.start(current);
        } else if constexpr (kChange == Change::To) {
            start_ = current;
            end_ = argument_;
        } else {
            start_ = current;
            end_ = {current.x * argument_.x, current.y * argument_.y};
        }
    }

    void update(float t) override {
        Node& node = *target();
        if constexpr (kChange == Change::By) {
            Property::set(node, change_.advance(Property::get(node), argument_ * t));
        } else {
            Property::set(node, lerp(start_, end_, t));
        }
    }

    Ref<Action> clone() const override { return create(duration(), argument_); }

    // An offset reverses by its negative and factors by their inverses (none
    // for a factor of zero: nothing scales back from zero); an end has none.
    Ref<FiniteTimeAction> reverse() const override {
        if constexpr (kChange == Change::By) {
            return create(duration(), -argument_);
        } else if constexpr (kChange == Change::Times) {
            if (argument_.x == 0 || argument_.y == 0) return nullptr;
            return create(duration(), Value(1 / argument_.x, 1 / argument_.y));
        } else {
            return nullptr;
        }
    }

  private:
    Value argument_;
    // Change::To and Change::Times interpolate from start_ to end_.
    Value start_{};
    Value end_{};
    RelativeChange<Value> change_;
};

}  // namespace platform
