#pragma once
// How the buttons of the overlay screens appear: from nothing, after a
// wait, swelling to 1.2 in 0.2 s and settling at 1.0 in 0.2 s.

#include "platform/core/Node.h"

void popIn(platform::Node* button, double wait);
