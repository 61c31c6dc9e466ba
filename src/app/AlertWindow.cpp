/*
 * Shows one alert in its own window, with a small event loop in place of the game's. The alert is
 * drawn as the renderer's overlay above an empty scene until it is dismissed or stop is set. The
 * platform is installed with only a renderer, and teardown runs in reverse order of the setup.
 */
#include "app/AlertWindow.h"

#include <SDL.h>

#include <cmath>

#include "app/DisplayFit.h"
#include "platform/port/Platform.h"
#include "platform/port/PlatformServices.h"
#include "platform/render/Renderer.h"
#include "platform/render/WindowChoice.h"
#include "platform/runtime/Director.h"
#include "runner/AlertView.h"

using namespace platform;

bool showAlertWindow(const Alert& alert, int width, int height,
                     const volatile std::sig_atomic_t& stop) {
    float zoom = fittingZoom(width, height);
    std::unique_ptr<GameWindow> window =
        openGameWindow("Kelvara", width, height, static_cast<int>(std::lround(width * zoom)),
                       static_cast<int>(std::lround(height * zoom)), WindowDrawing::Best);
    if (!window) return false;
    Director& director = Director::instance();
    // The director gets the unscaled size; zoom changes only the desktop window.
    director.setFrameSize({float(width), float(height)});
    director.setDesignResolutionSize(768, 1024, ResolutionPolicy::FixedWidth);
    Platform::install({.renderer = &window->renderer()});
    {
        // This block ends the view, then the queue it was built on, while the platform is still
        // installed.
        AlertQueue queue;
        queue.show(alert.message, alert.title);
        AlertView view(queue);
        window->renderer().setOverlay(&view.root());
        director.runWithScene(Scene::create());
        view.update();
        // A signal handler may set stop, so it is read again on each pass.
        while (!stop && view.isShown()) {
            SDL_Event event;
            while (SDL_PollEvent(&event)) {
                if (event.type == SDL_QUIT) view.dismiss();
                if (event.type == SDL_MOUSEBUTTONDOWN && event.button.button == SDL_BUTTON_LEFT) {
                    view.click(
                        director.convertToGL(window->framePoint(event.button.x, event.button.y)));
                }
                if (event.type == SDL_KEYDOWN &&
                    (event.key.keysym.sym == SDLK_RETURN || event.key.keysym.sym == SDLK_KP_ENTER ||
                     event.key.keysym.sym == SDLK_ESCAPE)) {
                    view.dismiss();
                }
            }
            director.stepFrame();
            // Holds the loop to about 60 passes a second at most, so waiting does not keep a core
            // busy.
            SDL_Delay(16);
        }
        // The renderer was given the address of the view's root, so it must let go before the view
        // is destroyed.
        window->renderer().setOverlay(nullptr);
        Director::reset();
    }
    Platform::uninstall();
    return true;
}
