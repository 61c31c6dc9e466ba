/*
 * Fits a frame to display 0, the tighter direction deciding.
 */
#include "app/DisplayFit.h"

#include <SDL.h>

#include <algorithm>

float fittingZoom(int width, int height) {
    constexpr int kTitleBar = 40;
    constexpr int kEdge = 8;
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || width <= 0 || height <= 0) return 1;
    float across = float(usable.w - 2 * kEdge) / float(width);
    float down = float(usable.h - kTitleBar - kEdge) / float(height);
    // A 1000x2000 frame in a 1920x1048 area gives min(1.904, 0.5) = 0.5.
    return std::clamp(std::min(across, down), 0.1f, 1.0f);
}
