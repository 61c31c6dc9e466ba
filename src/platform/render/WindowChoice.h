#pragma once
// Which renderer draws the window. The game's frame loop never skips, so a
// draw that does not fit in the frame slows the game down: a GPU keeps SDL's
// GL renderer, but where the only GL is a rasteriser on the CPU (Mesa's
// llvmpipe or softpipe, a VM's or a remote desktop's stand-in), GL burns
// several cores for what the software renderer draws on one, and the window
// is drawn by the software renderer instead.

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/render/GameWindow.h"

namespace platform {

enum class WindowDrawing {
    Best,         // GL with a GPU, else the software renderer
    Gpu,          // SDL's GPU renderer whatever runs it
    Software,     // the software renderer
    SdlSoftware,  // SDL's own software renderer
};

// "best", "gpu", "software", "sdl-software"; null for anything else.
std::optional<WindowDrawing> windowDrawingNamed(std::string_view name);

// Whether a GL driver of this name (GL_RENDERER) draws on the CPU.
bool isCpuRasteriser(std::string_view glRenderer);

// A window of `windowWidth` x `windowHeight` for frames of `width` x
// `height`, drawn as asked; null (logged) when there is no display or no
// renderer of that kind.
std::unique_ptr<GameWindow> openGameWindow(const std::string& title, int width, int height,
                                           int windowWidth, int windowHeight,
                                           WindowDrawing drawing);

}  // namespace platform
