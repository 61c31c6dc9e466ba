#pragma once
// ALSA's library prints its errors on stderr itself, several lines for one
// sound device that cannot be opened. Routed, they go into the engine's log
// instead: those raised while the device opens as one line after it, later
// ones one line each, a repeated one at its 1st, 10th, 100th... time.

#include <functional>

namespace platform {

// Runs `opening` with ALSA's messages routed from then on; where SDL does
// not use ALSA nothing changes.
void openWithAlsaMessagesLogged(const std::function<void()>& opening);

}  // namespace platform
