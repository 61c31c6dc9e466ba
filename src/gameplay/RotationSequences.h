#pragma once
// The five ways the playfield turns, one after another for as long as a run
// lasts. Angles add up from one sequence to the next: some come back where
// they started, others leave the playfield turned.

#include <functional>

#include "platform/action/Action.h"

constexpr int kRotationSequenceCount = 5;

// Sequence 1..5, ending with a call of `then`.
platform::Ref<platform::FiniteTimeAction> rotationSequence(int number, std::function<void()> then);
