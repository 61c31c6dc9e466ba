/*
 * Turns SDL mouse, wheel and key events into touches and wheel steps queued on the director. The
 * left mouse button is one finger, and each listed key is a finger of its own, pressing the centre
 * of the button that keyButtons_ names for it. mouseDown_ and keysHeld_ record what is pressed, so
 * handle queues a move or an end only after its beginning. The host's callbacks are asked first
 * about clicks and dismissing keys and can keep them from the game.
 */
#include "app/DesktopInput.h"

#include <iterator>

#include "platform/runtime/Director.h"
#include "runner/NodeCentre.h"

using namespace platform;

namespace {

// The keys that may stand for buttons; each is the finger of its place in
// this list, after the mouse.
constexpr SDL_Keycode kButtonKeys[] = {SDLK_LEFT, SDLK_a, SDLK_RIGHT, SDLK_d, SDLK_ESCAPE, SDLK_p};

}  // namespace

// Left is finger 1 and P is finger 6, so reordering the list renumbers the fingers. Other keys
// give -1.
int DesktopInput::fingerOfKey(SDL_Keycode key) {
    for (size_t i = 0; i < std::size(kButtonKeys); ++i) {
        if (kButtonKeys[i] == key) return static_cast<int>(i) + 1;
    }
    return -1;
}

void DesktopInput::handle(const SDL_Event& event) {
    Director& director = Director::instance();
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN: {
            if (event.button.button != SDL_BUTTON_LEFT) break;
            Vec2 point = pixels(event.button.x, event.button.y);
            // The host is asked in GL coordinates, while the touch is queued in frame pixels. A
            // click it takes leaves mouseDown_ false, so the release is ignored as well.
            if (hostClick_ && hostClick_(director.convertToGL(point))) break;
            mouseDown_ = true;
            director.queueTouch(TouchPhase::Began, kMouseFinger, point);
            break;
        }
        case SDL_MOUSEMOTION:
            if (!mouseDown_) break;
            director.queueTouch(TouchPhase::Moved, kMouseFinger,
                                pixels(event.motion.x, event.motion.y));
            break;
        case SDL_MOUSEBUTTONUP:
            if (event.button.button != SDL_BUTTON_LEFT || !mouseDown_) break;
            mouseDown_ = false;
            director.queueTouch(TouchPhase::Ended, kMouseFinger,
                                pixels(event.button.x, event.button.y));
            break;
        case SDL_MOUSEWHEEL: {
            float steps = event.wheel.preciseY;
            // SDL reports reversed values when the system's scrolling is flipped; negating them
            // gives the steps one meaning on both settings.
            if (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) steps = -steps;
            if (steps != 0) {
                director.queueWheel(pixels(event.wheel.mouseX, event.wheel.mouseY), steps);
            }
            break;
        }
        case SDL_KEYDOWN: {
            // The system repeats a key that is held down; only the first press counts.
            if (event.key.repeat) break;
            SDL_Keycode key = event.key.keysym.sym;
            bool dismisses = key == SDLK_RETURN || key == SDLK_KP_ENTER || key == SDLK_ESCAPE;
            // Escape is also a button key. When the host takes the press, nothing enters
            // keysHeld_, so the later release is dropped.
            if (dismisses && hostDismiss_ && hostDismiss_()) break;
            keyTouch(key, true);
            break;
        }
        case SDL_KEYUP:
            keyTouch(event.key.keysym.sym, false);
            break;
        default:
            break;
    }
}

// Clearing the records first means that a late release queues no end for a cancelled touch. The
// optional tap borrows Escape's finger and is queued after the cancel, so that it is not cancelled
// with the rest.
void DesktopInput::loseFocus(Node* tapAfter) {
    mouseDown_ = false;
    keysHeld_.clear();
    Director& director = Director::instance();
    director.queueCancelAllTouches();
    if (!tapAfter) return;
    int finger = fingerOfKey(SDLK_ESCAPE);
    Vec2 point = director.convertToUI(centreInWorld(*tapAfter));
    director.queueTouch(TouchPhase::Began, finger, point);
    director.queueTouch(TouchPhase::Ended, finger, point);
}

void DesktopInput::keyTouch(SDL_Keycode key, bool down) {
    Director& director = Director::instance();
    int finger = fingerOfKey(key);
    if (finger < 0) return;
    auto held = keysHeld_.find(key);
    if (!down) {
        if (held == keysHeld_.end()) return;
        // Ends at the point stored on the press, as the button may have moved or gone while the
        // key was held.
        director.queueTouch(TouchPhase::Ended, finger, held->second);
        keysHeld_.erase(held);
        return;
    }
    if (held != keysHeld_.end()) return;
    Node* button = keyButtons_ ? keyButtons_(key) : nullptr;
    // A key without a button at this moment is not recorded, so its release does nothing either.
    if (!button) return;
    Vec2 point = director.convertToUI(centreInWorld(*button));
    keysHeld_[key] = point;
    director.queueTouch(TouchPhase::Began, finger, point);
}
