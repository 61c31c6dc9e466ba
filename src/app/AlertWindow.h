#pragma once
// A window of its own for one alert, when the game itself cannot start (a
// second copy on a data folder another copy holds): the alert as the game's
// window draws its alerts, until OK, Enter or Escape closes it, the window
// is closed, or `stop` becomes non-zero.

#include <csignal>

#include "platform/host/AlertQueue.h"

// False (logged) when no window could be opened. The bundled fonts are
// found through the resource root, so nothing is unpacked and no store opened.
bool showAlertWindow(const platform::Alert& alert, int width, int height,
                     const volatile std::sig_atomic_t& stop);
