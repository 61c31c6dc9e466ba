/*
 * Fits the frame into the window at one scale, centred with bars on the spare sides, and maps
 * window positions back through that same area.
 */
#include "platform/render/GameWindow.h"

#include <SDL_video.h>

#include <algorithm>
#include <cmath>

namespace platform {

// A 960x640 frame in a 1920x1080 window gets scale 1.6875 and is shown 1620x1080, starting at x =
// 150.
SDL_Rect GameWindow::presentedArea() const {
    int width = 0, height = 0;
    SDL_GetWindowSizeInPixels(window(), &width, &height);
    SDL_Point frame = frameSize();
    if (frame.x <= 0 || frame.y <= 0) return {0, 0, width, height};
    double scale = std::min(double(width) / frame.x, double(height) / frame.y);
    int shownWidth = static_cast<int>(std::lround(frame.x * scale));
    int shownHeight = static_cast<int>(std::lround(frame.y * scale));
    return {(width - shownWidth) / 2, (height - shownHeight) / 2, shownWidth, shownHeight};
}

// Positions over the bars are not clamped, so they come out negative or beyond the frame's size.
Vec2 GameWindow::framePoint(int windowX, int windowY) const {
    int width = 0, height = 0, pixelWidth = 0, pixelHeight = 0;
    SDL_GetWindowSize(window(), &width, &height);
    SDL_GetWindowSizeInPixels(window(), &pixelWidth, &pixelHeight);
    // Mouse events come in the window's units, which a high-density
    // display makes smaller than its pixels.
    float x = width > 0 ? windowX * float(pixelWidth) / width : float(windowX);
    float y = height > 0 ? windowY * float(pixelHeight) / height : float(windowY);
    SDL_Rect area = presentedArea();
    SDL_Point frame = frameSize();
    // Guards the divisions below when the window or frame has no size.
    if (area.w <= 0 || area.h <= 0 || frame.x <= 0 || frame.y <= 0) return {x, y};
    return {(x - area.x) * frame.x / area.w, (y - area.y) * frame.y / area.h};
}

}  // namespace platform
