/*
 * Translates the browser's touch, mouse, wheel and key events into touches and wheel turns queued
 * at the Director. The free callbacks receive the PageInput as their user data and pass events to
 * its methods, which convert CSS positions to view positions and choose a finger number. The maps
 * of touches and held keys and the mouse flag remember what is down, so a move or release without
 * a matching press is dropped. The host's view is offered presses first and may take them. Losing
 * the focus forgets whatever is held.
 */
#include "web/PageInput.h"

#include <emscripten/html5.h>

#include <cctype>
#include <iterator>
#include <set>
#include <string>

#include "gameplay/PlayArea.h"
#include "platform/nodes/MenuItem.h"
#include "platform/nodes/Sprite.h"
#include "platform/runtime/Director.h"
#include "runner/NodeCentre.h"
#include "shell/ScreenLayer.h"

using namespace platform;

namespace {

// A CSS selector, used for the listeners and for measuring the canvas.
constexpr const char* kCanvas = "#canvas";
constexpr int kMouseFinger = 0;
// The keys that may stand for buttons, by the page's names; each is the
// finger of its place in this list, after the mouse, as on the desktop.
constexpr const char* kButtonKeys[] = {"ArrowLeft", "a", "ArrowRight", "d", "Escape", "p"};
// The mouse is finger 0 and the six keys are 1 to 6, so touches start at 7 and cannot collide with
// them.
constexpr int kFirstTouchFinger = 1 + int(std::size(kButtonKeys));
// A turn of the wheel by one notch, as the browser tells it in pixels or lines.
constexpr double kPixelsPerNotch = 100;
constexpr double kLinesPerNotch = 3;

// Only one-letter names are lowered, so "A" with Shift or Caps Lock matches "a" and gives 2, while
// "ArrowLeft" is compared as it stands and gives 1. Other keys give -1.
int fingerOfKey(const char* name) {
    std::string key = name;
    if (key.size() == 1) key[0] = static_cast<char>(std::tolower(key[0]));
    for (size_t i = 0; i < std::size(kButtonKeys); ++i) {
        if (key == kButtonKeys[i]) return static_cast<int>(i) + 1;
    }
    return -1;
}

// The node a key's finger stands for in a run, or null.
Node* buttonOfKey(int finger) {
    PlayArea* run = runningScreen<PlayArea>();
    if (!run) return nullptr;
    // The cases follow the order of kButtonKeys, two keys to a button, so a change there must be
    // matched here.
    switch (finger) {
        case 1:
        case 2:
            return run->leftButton;
        case 3:
        case 4:
            return run->rightButton;
        case 5:
        case 6:
            return run->pauseButton;
        default:
            return nullptr;
    }
}

// Touch end and mouse up fall to the default, so any further event type sent here would count as
// an end.
int phaseOf(int eventType) {
    switch (eventType) {
        case EMSCRIPTEN_EVENT_TOUCHSTART:
        case EMSCRIPTEN_EVENT_MOUSEDOWN:
            return int(TouchPhase::Began);
        case EMSCRIPTEN_EVENT_TOUCHMOVE:
        case EMSCRIPTEN_EVENT_MOUSEMOVE:
            return int(TouchPhase::Moved);
        case EMSCRIPTEN_EVENT_TOUCHCANCEL:
            return int(TouchPhase::Cancelled);
        default:
            return int(TouchPhase::Ended);
    }
}

// Handled, so that the browser neither scrolls nor zooms nor makes mouse
// events of the touch.
EM_BOOL onTouch(int type, const EmscriptenTouchEvent* event, void* input) {
    for (int i = 0; i < event->numTouches; ++i) {
        const EmscriptenTouchPoint& point = event->touches[i];
        // The list also holds fingers that did nothing in this event; they must not be queued
        // again.
        if (!point.isChanged) continue;
        static_cast<PageInput*>(input)->touch(phaseOf(type), point.identifier, point.targetX,
                                              point.targetY);
    }
    return EM_TRUE;
}

EM_BOOL onMouse(int type, const EmscriptenMouseEvent* event, void* input) {
    // Only the main button counts, but moves pass whatever their button field says, as it tells
    // nothing about a move.
    if (event->button != 0 && type != EMSCRIPTEN_EVENT_MOUSEMOVE) return EM_FALSE;
    static_cast<PageInput*>(input)->mouse(phaseOf(type), event->targetX, event->targetY);
    return EM_FALSE;
}

// A release outside the canvas still ends the mouse's touch.
EM_BOOL onMouseUpAnywhere(int, const EmscriptenMouseEvent* event, void* input) {
    if (event->button == 0) static_cast<PageInput*>(input)->mouseReleasedOutside();
    return EM_FALSE;
}

// 200 pixels or 6 lines are both 2 notches, passed on as -2 steps. In page mode the delta is taken
// as notches unchanged.
EM_BOOL onWheel(int, const EmscriptenWheelEvent* event, void* input) {
    double notches = event->deltaY;
    if (event->deltaMode == DOM_DELTA_PIXEL) notches /= kPixelsPerNotch;
    if (event->deltaMode == DOM_DELTA_LINE) notches /= kLinesPerNotch;
    // The page's wheel turns towards the reader for positive values.
    if (notches != 0) {
        static_cast<PageInput*>(input)->wheel(event->mouse.targetX, event->mouse.targetY,
                                              static_cast<float>(-notches));
    }
    return EM_TRUE;
}

// A key released while another window has the focus sends no keyup here and would stay held, so
// everything is let go now.
EM_BOOL onBlur(int, const EmscriptenFocusEvent*, void* input) {
    static_cast<PageInput*>(input)->letGo();
    return EM_FALSE;
}

EM_BOOL onKey(int type, const EmscriptenKeyboardEvent* event, void* input) {
    auto* page = static_cast<PageInput*>(input);
    std::string key = event->key;
    bool down = type == EMSCRIPTEN_EVENT_KEYDOWN;
    // An Escape that dismisses the host's view stops here and does not also press the pause
    // button. Its keyup later finds no held key and does nothing.
    if (down && !event->repeat && (key == "Enter" || key == "Escape") && page->dismissHostView()) {
        return EM_TRUE;
    }
    // Keys that stand for no button are left to the browser.
    if (fingerOfKey(event->key) < 0) return EM_FALSE;
    page->key(event->key, down, event->repeat);
    return EM_TRUE;
}

EM_BOOL onVisibility(int, const EmscriptenVisibilityChangeEvent* event, void* input) {
    static_cast<PageInput*>(input)->visibility(event->hidden);
    return EM_FALSE;
}

}  // namespace

PageInput::PageInput(VisibilityListener visibility, HostClick hostClick, HostDismiss hostDismiss)
    : visibility_(std::move(visibility)),
      hostClick_(std::move(hostClick)),
      hostDismiss_(std::move(hostDismiss)) {
    // The callbacks keep `this` as a bare pointer, so the object must stay at its address until
    // the destructor has taken them off.
    emscripten_set_touchstart_callback(kCanvas, this, EM_TRUE, onTouch);
    emscripten_set_touchmove_callback(kCanvas, this, EM_TRUE, onTouch);
    emscripten_set_touchend_callback(kCanvas, this, EM_TRUE, onTouch);
    emscripten_set_touchcancel_callback(kCanvas, this, EM_TRUE, onTouch);
    emscripten_set_mousedown_callback(kCanvas, this, EM_TRUE, onMouse);
    emscripten_set_mousemove_callback(kCanvas, this, EM_TRUE, onMouse);
    emscripten_set_mouseup_callback(kCanvas, this, EM_TRUE, onMouse);
    // Listens on the document in the bubbling phase, so a release over the canvas reaches onMouse
    // first, and mouseDown_ is already false when this one runs.
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, this, EM_FALSE,
                                    onMouseUpAnywhere);
    emscripten_set_wheel_callback(kCanvas, this, EM_TRUE, onWheel);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, onKey);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, onKey);
    emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_FALSE, onBlur);
    emscripten_set_visibilitychange_callback(this, EM_FALSE, onVisibility);
}

PageInput::~PageInput() {
    // Takes off the callbacks the constructor set, target by target; one left behind would be
    // called with a dead pointer.
    emscripten_set_touchstart_callback(kCanvas, nullptr, EM_TRUE, nullptr);
    emscripten_set_touchmove_callback(kCanvas, nullptr, EM_TRUE, nullptr);
    emscripten_set_touchend_callback(kCanvas, nullptr, EM_TRUE, nullptr);
    emscripten_set_touchcancel_callback(kCanvas, nullptr, EM_TRUE, nullptr);
    emscripten_set_mousedown_callback(kCanvas, nullptr, EM_TRUE, nullptr);
    emscripten_set_mousemove_callback(kCanvas, nullptr, EM_TRUE, nullptr);
    emscripten_set_mouseup_callback(kCanvas, nullptr, EM_TRUE, nullptr);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, nullptr, EM_FALSE, nullptr);
    emscripten_set_wheel_callback(kCanvas, nullptr, EM_TRUE, nullptr);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, nullptr);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, nullptr);
    emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, nullptr);
    emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, nullptr);
}

// Forgets what is held and queues a cancel, so later moves and releases of those touches, keys or
// the mouse are ignored until a new press. With `tapAfter`, a tap on that node's centre is queued
// after the cancel, under the finger of Escape.
void PageInput::letGo(Node* tapAfter) {
    touches_.clear();
    mouseDown_ = false;
    keysHeld_.clear();
    Director& director = Director::instance();
    director.queueCancelAllTouches();
    if (!tapAfter) return;
    int finger = fingerOfKey("Escape");
    Vec2 point = director.convertToUI(centreInWorld(*tapAfter));
    director.queueTouch(TouchPhase::Began, finger, point);
    director.queueTouch(TouchPhase::Ended, finger, point);
}

// Scales from the canvas's CSS size to the frame size: on a canvas 400 wide with a frame 800 wide,
// cssX 100 becomes 200.
Vec2 PageInput::toView(long cssX, long cssY) const {
    double width = 0, height = 0;
    emscripten_get_element_css_size(kCanvas, &width, &height);
    Size frame = Director::instance().frameSize();
    // A canvas without a size would mean a division by zero.
    if (width <= 0 || height <= 0) return {0, 0};
    return {float(cssX * frame.width / width), float(cssY * frame.height / height)};
}

// Maps the browser's identifier to a finger that stays the same until the touch ends. With 7 and 9
// taken, a new touch gets 8. An unknown identifier gets a finger only when starting; otherwise the
// result is -1 and the caller drops the event.
int PageInput::fingerOfTouch(long identifier, bool starting) {
    auto known = touches_.find(identifier);
    if (known != touches_.end()) return known->second;
    if (!starting) return -1;
    // The lowest finger no touch holds now.
    std::set<int> taken;
    for (const auto& [other, finger] : touches_) taken.insert(finger);
    int finger = kFirstTouchFinger;
    while (taken.count(finger)) ++finger;
    touches_[identifier] = finger;
    return finger;
}

void PageInput::touch(int phase, long identifier, long cssX, long cssY) {
    auto touchPhase = static_cast<TouchPhase>(phase);
    // Taken by the host's view: never a finger, so its moves and end are not either.
    if (touchPhase == TouchPhase::Began && hostClick_(toView(cssX, cssY))) return;
    int finger = fingerOfTouch(identifier, touchPhase == TouchPhase::Began);
    if (finger < 0) return;
    Director::instance().queueTouch(touchPhase, finger, toView(cssX, cssY));
    // The finger is freed only after its end is queued; the next touch to start may take it again.
    if (touchPhase == TouchPhase::Ended || touchPhase == TouchPhase::Cancelled) {
        touches_.erase(identifier);
    }
}

void PageInput::mouse(int phase, long cssX, long cssY) {
    auto touchPhase = static_cast<TouchPhase>(phase);
    // A press counts only while the button is up, and a move or release only while it is down, so
    // hovering queues nothing.
    if (touchPhase == TouchPhase::Began ? mouseDown_ : !mouseDown_) return;
    // mouseDown_ stays false for a press the host took, so its moves and release are dropped too.
    if (touchPhase == TouchPhase::Began && hostClick_(toView(cssX, cssY))) return;
    mouseDown_ = touchPhase != TouchPhase::Ended;
    mousePoint_ = toView(cssX, cssY);
    Director::instance().queueTouch(touchPhase, kMouseFinger, mousePoint_);
}

// The last point on the canvas serves for the end, since the release itself happened elsewhere.
void PageInput::mouseReleasedOutside() {
    if (!mouseDown_) return;
    mouseDown_ = false;
    Director::instance().queueTouch(TouchPhase::Ended, kMouseFinger, mousePoint_);
}

void PageInput::wheel(long cssX, long cssY, float steps) {
    Director::instance().queueWheel(toView(cssX, cssY), steps);
}

// A key acts as a finger on the centre of its button. The two keys of one button are different
// fingers, so each has its own press and release.
void PageInput::key(const char* name, bool down, bool repeat) {
    Director& director = Director::instance();
    int finger = fingerOfKey(name);
    auto held = keysHeld_.find(finger);
    if (!down) {
        if (held == keysHeld_.end()) return;
        // Ends at the point where the press began, even if the button has moved or the run has
        // gone since.
        director.queueTouch(TouchPhase::Ended, finger, held->second);
        keysHeld_.erase(held);
        return;
    }
    // Neither auto-repeat nor a second keydown may begin a touch that is already down.
    if (repeat || held != keysHeld_.end()) return;
    Node* button = buttonOfKey(finger);
    // Nothing is recorded outside a run, so the release of such a key is ignored as well.
    if (!button) return;
    Vec2 point = director.convertToUI(centreInWorld(*button));
    keysHeld_[finger] = point;
    director.queueTouch(TouchPhase::Began, finger, point);
}
