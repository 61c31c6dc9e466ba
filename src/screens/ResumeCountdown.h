#pragma once
// The 3-2-1 shown before a paused run goes on: three big digits in the
// middle of the screen, each growing for a second and then gone, one after
// another. The screen that starts it resumes the run kResumeDelay seconds
// after, once the last digit has grown.

#include <array>

namespace platform {
class Label;
class Node;
}  // namespace platform

constexpr float kResumeDelay = 3.3f;

// Element n (1..3) is the digit n; element 0 is unused.
using CountdownDigits = std::array<platform::Label*, 4>;

// At (384, 512) on the screen, z-order 100, scale 0 until their turn.
CountdownDigits createCountdownDigits(platform::Node* screen);
// "3" starts 0.3 s from now, "2" at 1.3 s, "1" at 2.3 s.
void startCountdown(const CountdownDigits& digits);
