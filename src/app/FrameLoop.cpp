#include "app/FrameLoop.h"

#include <SDL.h>

#include "gameplay/PlayArea.h"
#include "platform/nodes/MenuItem.h"
#include "platform/runtime/Director.h"
#include "platform/storage/UserDefault.h"
#include "runner/NodeCentre.h"
#include "shell/AppDelegate.h"

using namespace platform;

namespace {

constexpr int kKeyTouchId = 1;

// The node a key stands for in a run, or null.
Node* buttonForKey(PlayArea& run, SDL_Keycode key) {
    switch (key) {
        case SDLK_LEFT:
        case SDLK_a:
            return run.leftButton;
        case SDLK_RIGHT:
        case SDLK_d:
            return run.rightButton;
        case SDLK_ESCAPE:
        case SDLK_p:
            return run.pauseButton;
        default:
            return nullptr;
    }
}

}  // namespace

void FrameLoop::run(const volatile std::sig_atomic_t& stop,
                    const std::function<void()>& afterFrame) {
    const Uint64 frequency = SDL_GetPerformanceFrequency();
    const Uint64 start = SDL_GetPerformanceCounter();
    uint64_t frame = 0;
    while (!stop && (!options_.frames || frame < *options_.frames)) {
        if (platform_.hasWindow() && !handleEvents()) return;
        platform_.stepFrame();
        ++frame;
        if (afterFrame) afterFrame();
        if (!platform_.hasWindow()) continue;
        // The deadline of the next frame, from the base time: no drift.
        Uint64 deadline = start + frame * frequency / 60;
        Uint64 now = SDL_GetPerformanceCounter();
        if (now < deadline) {
            SDL_Delay(static_cast<Uint32>((deadline - now) * 1000 / frequency));
        }
    }
}

bool FrameLoop::handleEvents() {
    Director& director = Director::instance();
    float zoom = options_.zoom;
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        switch (event.type) {
            case SDL_QUIT:
                return false;
            case SDL_MOUSEBUTTONDOWN:
                if (event.button.button != SDL_BUTTON_LEFT) break;
                if (platform_.hostClick(
                        director.convertToGL({event.button.x / zoom, event.button.y / zoom}))) {
                    break;
                }
                mouseDown_ = true;
                director.queueTouch(TouchPhase::Began, 0,
                                    {event.button.x / zoom, event.button.y / zoom});
                break;
            case SDL_MOUSEMOTION:
                if (!mouseDown_) break;
                director.queueTouch(TouchPhase::Moved, 0,
                                    {event.motion.x / zoom, event.motion.y / zoom});
                break;
            case SDL_MOUSEBUTTONUP:
                if (event.button.button != SDL_BUTTON_LEFT || !mouseDown_) break;
                mouseDown_ = false;
                director.queueTouch(TouchPhase::Ended, 0,
                                    {event.button.x / zoom, event.button.y / zoom});
                break;
            case SDL_KEYDOWN:
                if (!event.key.repeat) keyTouch(event.key.keysym.sym, true);
                break;
            case SDL_KEYUP:
                keyTouch(event.key.keysym.sym, false);
                break;
            case SDL_WINDOWEVENT:
                if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST ||
                    event.window.event == SDL_WINDOWEVENT_MINIMIZED) {
                    mouseDown_ = false;
                    director.queueCancelAllTouches();
                    AppDelegate::applicationDidEnterBackground();
                    UserDefault::instance().checkpoint();
                } else if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED ||
                           event.window.event == SDL_WINDOWEVENT_RESTORED) {
                    AppDelegate::applicationWillEnterForeground();
                }
                break;
            default:
                break;
        }
    }
    return true;
}

void FrameLoop::keyTouch(int key, bool down) {
    Director& director = Director::instance();
    if (!down) {
        if (key != keyHeld_) return;
        keyHeld_ = 0;
        director.queueTouch(TouchPhase::Ended, kKeyTouchId, keyPoint_);
        return;
    }
    if (keyHeld_) return;
    PlayArea* run = runningScreen<PlayArea>();
    Node* button = run ? buttonForKey(*run, key) : nullptr;
    if (!button) return;
    keyPoint_ = director.convertToUI(centreInWorld(*button));
    keyHeld_ = key;
    director.queueTouch(TouchPhase::Began, kKeyTouchId, keyPoint_);
}
