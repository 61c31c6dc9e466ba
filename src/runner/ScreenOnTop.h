#pragma once
// The screen a player sees: the running screen, or the front-most of the
// overlays stacked on it (each a child of the one beneath, under the overlay
// tag), and a short name for what it shows.

#include <string>

#include "platform/nodes/Node.h"

// Null while no scene runs.
platform::Node* screenOnTop();

// "run" for a run with nothing over it; "pause countdown" and "store
// countdown" once those screens count down to resuming the run; "store" and
// "store upgrades" for the store's two tabs; otherwise the screen's class.
std::string screenKind(const platform::Node& top);
