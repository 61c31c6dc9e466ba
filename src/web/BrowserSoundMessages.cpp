// The browser's side of platform/audio/AlsaMessages.h: its sound is
// WebAudio, with no ALSA to route the messages of, and no dynamic loading
// to look for one with.

#include "platform/audio/AlsaMessages.h"

namespace platform {

void openWithAlsaMessagesLogged(const std::function<void()>& opening) {
    opening();
}

}  // namespace platform
