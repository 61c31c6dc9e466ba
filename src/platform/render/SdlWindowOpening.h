#pragma once
// Opening an SDL window with what draws into it, the same way for every
// window (the GL or SDL-software window, the pixman window, the browser's
// canvas): SDL's video, the window, then `drawer` makes its renderer or
// takes its surface. Any failure is logged ("<what> WxH: <SDL's error>" or
// "<what>: no video: ...") and undone, and null comes back.

#include <functional>
#include <string>

#include <SDL.h>

namespace platform {

struct SdlWindowRequest {
    const char* what;  // "window", "canvas": the log lines' first word
    std::string title;
    int x, y, width, height;
    Uint32 flags;
};

SDL_Window* openSdlWindow(const SdlWindowRequest& request,
                          const std::function<bool(SDL_Window*)>& drawer);
// The window, then SDL's video (counted: other users keep it).
void closeSdlWindow(SDL_Window* window);

}  // namespace platform
