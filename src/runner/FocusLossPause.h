#pragma once
// What a host taps when the player looks away (the desktop's window loses
// focus, the page is hidden): the pause button of a run with nothing over
// it, so that the player comes back to the pause screen and its countdown
// instead of a run that goes on at full speed.

namespace platform {
class Node;
}

// The running run's pause button when it runs with nothing over it, else null.
platform::Node* pauseButtonOnFocusLoss();
