/*
 * Judges by the name of the driver SDL picked, so SDL's video must be running first; no driver at
 * all counts like offscreen or dummy.
 */
#include "app/MissingDisplay.h"

#include <SDL.h>

#include <cstdlib>
#include <string_view>

std::string missingDisplay() {
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    // Set but empty counts as not set.
    if (asked && *asked) return "";
    const char* driver = SDL_GetCurrentVideoDriver();
    std::string_view name = driver ? driver : "";
    if (!name.empty() && name != "offscreen" && name != "dummy") return "";
    return "there is no display to open a window on (DISPLAY and WAYLAND_DISPLAY name none "
           "that can be reached); run with --headless, and take screenshots with a --script";
}
