#pragma once
// What the desktop taps when its window loses focus: the pause button of a
// run with nothing over it, so that the player comes back to the pause
// screen and its countdown instead of a run that goes on at full speed.

namespace platform {
class Node;
}

// The running run's pause button when it runs with nothing over it, else null.
platform::Node* pauseButtonOnFocusLoss();
