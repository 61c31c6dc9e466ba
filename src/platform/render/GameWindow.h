#pragma once
// The desktop window the game is drawn into, whichever renderer draws it:
// SDL's renderer on the GPU (or SDL's own software one), or the software
// renderer whose frames are presented into the window. The player may
// resize it: the frame keeps its shape, between black bars.

#include <string>

#include <SDL_rect.h>

#include "platform/base/Geometry.h"

struct SDL_Window;

namespace platform {

class Renderer;

class GameWindow {
  public:
    virtual ~GameWindow() = default;

    virtual Renderer& renderer() = 0;
    // A window's frame is gone once presented, so this captures the next
    // frame drawn, just before it is shown. True once that has been armed;
    // whether the PNG was written is known after that frame.
    virtual bool screenshot(const std::string& path) = 0;
    // Whether the last captured frame was written (false until one was).
    virtual bool lastScreenshotSaved() const = 0;
    virtual SDL_Window* window() const = 0;
    // What draws it, for the log: "software (pixman)", "opengl", ...
    virtual std::string drawnBy() const = 0;

    // The part of the window's pixels the frame is presented on: the
    // largest area of the frame's shape that fits, centred.
    SDL_Rect presentedArea() const;
    // Where a point of the window (its own coordinates, as mouse events
    // give them) falls on the frame, in frame pixels; outside the frame on
    // the bars.
    Vec2 framePoint(int windowX, int windowY) const;

  protected:
    // The pixels of a drawn frame, before it is presented.
    virtual SDL_Point frameSize() const = 0;
};

}  // namespace platform
