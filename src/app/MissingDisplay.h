#pragma once
// Whether a window would be seen: without a display SDL falls back to a
// video driver that draws nowhere (offscreen, dummy), and a game started
// for a window would run unseen. A driver named in SDL_VIDEODRIVER is taken
// as asked for, so tests and scripts may still draw on one on purpose.

#include <string>

// Why no window can be seen here (after SDL's video has started), or ""
// when one can.
std::string missingDisplay();
