/*
 * Drives the platform frame by frame until the stop flag, a frame limit or the window's quit event
 * ends it. With a window, each turn first drains SDL's events, passing input on and turning focus
 * changes into the app's background and foreground calls, then steps a frame and waits as the
 * pacer says; without one, frames run back to back.
 */
#include "app/FrameLoop.h"

#include <SDL.h>

#include "app/FramePacer.h"
#include "gameplay/PlayArea.h"
#include "platform/nodes/MenuItem.h"
#include "platform/render/GameWindow.h"
#include "platform/runtime/Director.h"
#include "platform/storage/UserDefault.h"
#include "runner/FocusLossPause.h"
#include "shell/AppDelegate.h"

using namespace platform;

namespace {

// The button a key stands for in a run, or null.
Node* runButtonForKey(SDL_Keycode key) {
    PlayArea* run = runningScreen<PlayArea>();
    if (!run) return nullptr;
    switch (key) {
        case SDLK_LEFT:
        case SDLK_a:
            return run->leftButton;
        case SDLK_RIGHT:
        case SDLK_d:
            return run->rightButton;
        case SDLK_ESCAPE:
        case SDLK_p:
            return run->pauseButton;
        default:
            return nullptr;
    }
}

}  // namespace

// The callbacks keep a reference to the platform, so it must outlive this loop.
FrameLoop::FrameLoop(DesktopPlatform& platform, const CommandLine& options)
    : platform_(platform),
      options_(options),
      input_([&platform](int x, int y) { return platform.window()->framePoint(x, y); },
             runButtonForKey, [&platform](Vec2 point) { return platform.hostClick(point); },
             [&platform] { return platform.hostDismiss(); }) {}

void FrameLoop::run(const volatile std::sig_atomic_t& stop,
                    const std::function<void()>& afterFrame) {
    const Uint64 frequency = SDL_GetPerformanceFrequency();
    FramePacer pacer(SDL_GetPerformanceCounter(), frequency);
    uint64_t frame = 0;
    // The flag is read between frames, so a frame under way finishes; a limit of 0 runs none.
    while (!stop && (!options_.frames || frame < *options_.frames)) {
        if (platform_.hasWindow() && !handleEvents()) return;
        platform_.stepFrame();
        ++frame;
        if (backgroundAfterFrame_) {
            backgroundAfterFrame_ = false;
            enterBackground();
        }
        if (afterFrame) afterFrame();
        if (!platform_.hasWindow()) continue;
        if (uint64_t wait = pacer.waitAfterFrame(SDL_GetPerformanceCounter())) {
            // Counter ticks become whole milliseconds, rounded down: 166,667 ticks at 10 MHz wait
            // 16 ms.
            SDL_Delay(static_cast<Uint32>(wait * 1000 / frequency));
        }
    }
}

bool FrameLoop::handleEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (event.type == SDL_QUIT) return false;
        if (event.type != SDL_WINDOWEVENT) {
            // A replay drops live input, which would mix with the recorded fingers.
            if (!platform_.isReplaying()) input_.handle(event);
            continue;
        }
        if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST ||
            event.window.event == SDL_WINDOWEVENT_MINIMIZED) {
            Node* pause = nullptr;
            if (!platform_.isReplaying()) {
                pause = pauseButtonOnFocusLoss();
                input_.loseFocus(pause);
            }
            if (pause) {
                // The tap on the pause button needs a frame to take effect, so run() steps one
                // before going to the background.
                backgroundAfterFrame_ = true;
            } else {
                enterBackground();
            }
        } else if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED ||
                   event.window.event == SDL_WINDOWEVENT_RESTORED) {
            // Back before the loop stopped: it need not stop at all.
            if (backgroundAfterFrame_) {
                backgroundAfterFrame_ = false;
            } else {
                AppDelegate::applicationWillEnterForeground();
            }
        }
    }
    return true;
}

void FrameLoop::enterBackground() {
    AppDelegate::applicationDidEnterBackground();
    // After the app's own handler, so that whatever it stores is covered too.
    UserDefault::instance().checkpoint();
}
