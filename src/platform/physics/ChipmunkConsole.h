#pragma once
// Chipmunk writes to the console itself: a banner on stdout the first time
// a space is made (Debian builds it with its debug checks) and three lines
// on stderr for each warning, every step that raises it. Here both go into
// the engine's log instead, one line each, a repeated warning at its 1st,
// 10th, 100th... time.

struct cpSpace;

namespace platform {

// A new space; the first in the process is made with stdout held, so that
// Chipmunk's banner goes into the log.
cpSpace* newQuietSpace();

}  // namespace platform
