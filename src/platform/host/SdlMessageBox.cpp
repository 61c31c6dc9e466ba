/*
 * Blocks the caller in an SDL information box that has no parent window; a nonzero result sends
 * title, text and SDL's error to the log.
 */
#include "platform/host/SdlMessageBox.h"

#include <SDL.h>

#include "platform/runtime/Log.h"

namespace platform {

void SdlMessageBox::show(const std::string& message, const std::string& title) {
    if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, title.c_str(), message.c_str(),
                                 nullptr) != 0) {
        log("MessageBox (no display: %s) \"%s\": %s", SDL_GetError(), title.c_str(),
            message.c_str());
    }
}

}  // namespace platform
