/*
 * Pairs one reference to SDL's video with one window: each failure undoes the steps that had
 * succeeded, so null leaves nothing to close. The caller owns a returned window and gives it back
 * through closeSdlWindow.
 */
#include "platform/render/SdlWindowOpening.h"

#include "platform/runtime/Log.h"

namespace platform {

SDL_Window* openSdlWindow(const SdlWindowRequest& request,
                          const std::function<bool(SDL_Window*)>& drawer) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        log("%s: no video: %s", request.what, SDL_GetError());
        return nullptr;
    }
    SDL_Window* window = SDL_CreateWindow(request.title.c_str(), request.x, request.y,
                                          request.width, request.height, request.flags);
    if (!window || !drawer(window)) {
        // Logged before the clean-up, whose own SDL calls could replace the error text.
        log("%s %dx%d: %s", request.what, request.width, request.height, SDL_GetError());
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    return window;
}

void closeSdlWindow(SDL_Window* window) {
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace platform
