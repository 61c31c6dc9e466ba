#include "web/PageInput.h"

#include <emscripten/html5.h>

#include <cstring>
#include <set>

#include "gameplay/PlayArea.h"
#include "platform/nodes/MenuItem.h"
#include "platform/nodes/Sprite.h"
#include "platform/runtime/Director.h"
#include "runner/NodeCentre.h"
#include "shell/ScreenLayer.h"

using namespace platform;

namespace {

constexpr const char* kCanvas = "#canvas";
constexpr int kMouseId = 0;
constexpr int kKeyId = 1;
constexpr int kFirstFingerId = 2;

// Keys by the page's own names ("ArrowLeft", "a", ...): 1 left, 2 right, 3 pause.
int keyButton(const char* name) {
    for (const char* left : {"ArrowLeft", "a", "A"}) {
        if (std::strcmp(name, left) == 0) return 1;
    }
    for (const char* right : {"ArrowRight", "d", "D"}) {
        if (std::strcmp(name, right) == 0) return 2;
    }
    for (const char* pause : {"Escape", "p", "P"}) {
        if (std::strcmp(name, pause) == 0) return 3;
    }
    return 0;
}

Node* buttonOf(PlayArea& run, int button) {
    switch (button) {
        case 1:
            return run.leftButton;
        case 2:
            return run.rightButton;
        case 3:
            return run.pauseButton;
        default:
            return nullptr;
    }
}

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
        if (!point.isChanged) continue;
        static_cast<PageInput*>(input)->finger(phaseOf(type), point.identifier, point.targetX,
                                               point.targetY);
    }
    return EM_TRUE;
}

EM_BOOL onMouse(int type, const EmscriptenMouseEvent* event, void* input) {
    if (event->button != 0 && type != EMSCRIPTEN_EVENT_MOUSEMOVE) return EM_FALSE;
    static_cast<PageInput*>(input)->mouse(phaseOf(type), event->targetX, event->targetY);
    return EM_FALSE;
}

// A release outside the canvas still ends the mouse's touch.
EM_BOOL onMouseUpAnywhere(int, const EmscriptenMouseEvent* event, void* input) {
    if (event->button == 0) static_cast<PageInput*>(input)->mouseReleasedOutside();
    return EM_FALSE;
}

EM_BOOL onKey(int type, const EmscriptenKeyboardEvent* event, void* input) {
    if (!keyButton(event->key)) return EM_FALSE;
    static_cast<PageInput*>(input)->key(event->key, type == EMSCRIPTEN_EVENT_KEYDOWN,
                                        event->repeat);
    return EM_TRUE;
}

EM_BOOL onVisibility(int, const EmscriptenVisibilityChangeEvent* event, void* input) {
    static_cast<PageInput*>(input)->visibility(event->hidden);
    return EM_FALSE;
}

}  // namespace

PageInput::PageInput(VisibilityListener visibility) : visibility_(std::move(visibility)) {
    emscripten_set_touchstart_callback(kCanvas, this, EM_TRUE, onTouch);
    emscripten_set_touchmove_callback(kCanvas, this, EM_TRUE, onTouch);
    emscripten_set_touchend_callback(kCanvas, this, EM_TRUE, onTouch);
    emscripten_set_touchcancel_callback(kCanvas, this, EM_TRUE, onTouch);
    emscripten_set_mousedown_callback(kCanvas, this, EM_TRUE, onMouse);
    emscripten_set_mousemove_callback(kCanvas, this, EM_TRUE, onMouse);
    emscripten_set_mouseup_callback(kCanvas, this, EM_TRUE, onMouse);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, this, EM_FALSE,
                                    onMouseUpAnywhere);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, onKey);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, onKey);
    emscripten_set_visibilitychange_callback(this, EM_FALSE, onVisibility);
}

PageInput::~PageInput() {
    emscripten_set_touchstart_callback(kCanvas, nullptr, EM_TRUE, nullptr);
    emscripten_set_touchmove_callback(kCanvas, nullptr, EM_TRUE, nullptr);
    emscripten_set_touchend_callback(kCanvas, nullptr, EM_TRUE, nullptr);
    emscripten_set_touchcancel_callback(kCanvas, nullptr, EM_TRUE, nullptr);
    emscripten_set_mousedown_callback(kCanvas, nullptr, EM_TRUE, nullptr);
    emscripten_set_mousemove_callback(kCanvas, nullptr, EM_TRUE, nullptr);
    emscripten_set_mouseup_callback(kCanvas, nullptr, EM_TRUE, nullptr);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, nullptr, EM_FALSE, nullptr);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, nullptr);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, nullptr);
    emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, nullptr);
}

void PageInput::forgetTouches() {
    fingers_.clear();
    mouseDown_ = false;
    keyHeld_ = 0;
}

Vec2 PageInput::toView(long cssX, long cssY) const {
    double width = 0, height = 0;
    emscripten_get_element_css_size(kCanvas, &width, &height);
    Size frame = Director::instance().frameSize();
    if (width <= 0 || height <= 0) return {0, 0};
    return {float(cssX * frame.width / width), float(cssY * frame.height / height)};
}

int PageInput::fingerId(long identifier, bool starting) {
    auto known = fingers_.find(identifier);
    if (known != fingers_.end()) return known->second;
    if (!starting) return -1;
    // The lowest id no finger holds now.
    std::set<int> taken;
    for (const auto& [other, otherId] : fingers_) taken.insert(otherId);
    int id = kFirstFingerId;
    while (taken.count(id)) ++id;
    fingers_[identifier] = id;
    return id;
}

void PageInput::finger(int phase, long identifier, long cssX, long cssY) {
    auto touchPhase = static_cast<TouchPhase>(phase);
    int id = fingerId(identifier, touchPhase == TouchPhase::Began);
    if (id < 0) return;
    Director::instance().queueTouch(touchPhase, id, toView(cssX, cssY));
    if (touchPhase == TouchPhase::Ended || touchPhase == TouchPhase::Cancelled) {
        fingers_.erase(identifier);
    }
}

void PageInput::mouse(int phase, long cssX, long cssY) {
    auto touchPhase = static_cast<TouchPhase>(phase);
    if (touchPhase == TouchPhase::Began ? mouseDown_ : !mouseDown_) return;
    mouseDown_ = touchPhase != TouchPhase::Ended;
    mousePoint_ = toView(cssX, cssY);
    Director::instance().queueTouch(touchPhase, kMouseId, mousePoint_);
}

void PageInput::mouseReleasedOutside() {
    if (!mouseDown_) return;
    mouseDown_ = false;
    Director::instance().queueTouch(TouchPhase::Ended, kMouseId, mousePoint_);
}

void PageInput::key(const char* name, bool down, bool repeat) {
    Director& director = Director::instance();
    int button = keyButton(name);
    if (!down) {
        if (button != keyHeld_) return;
        keyHeld_ = 0;
        director.queueTouch(TouchPhase::Ended, kKeyId, keyPoint_);
        return;
    }
    if (repeat || keyHeld_) return;
    PlayArea* run = runningScreen<PlayArea>();
    Node* target = run ? buttonOf(*run, button) : nullptr;
    if (!target) return;
    keyPoint_ = director.convertToUI(centreInWorld(*target));
    keyHeld_ = button;
    director.queueTouch(TouchPhase::Began, kKeyId, keyPoint_);
}
