/*
 * Turns a touch into a click: a press starts when a finger lands on the enabled, visible button,
 * follows the finger, and clicks if it lifts there. Disabling the button, a cancelled touch or,
 * inside a scroll view, travel beyond the drag threshold ends the press early without a click. The
 * move and end handlers test tracking_ first, so after stopTracking() the rest of that touch has
 * no effect.
 */
#include "platform/widgets/Button.h"

#include "platform/formats/TextureCache.h"
#include "platform/nodes/VisibleInTree.h"
#include "platform/runtime/Director.h"
#include "platform/widgets/ScrollView.h"

namespace platform {

namespace {
const Picture* loadOr(const std::string& file, const Picture* fallback) {
    if (file.empty()) return fallback;
    const Picture* picture = TextureCache::instance().load(file);
    return picture ? picture : fallback;
}
}  // namespace

Ref<Button> Button::create(const std::string& normalFile, const std::string& pressedFile,
                           const std::string& disabledFile) {
    auto button = make<Button>();
    // Loaded first because it stands in for the other two and sets the content size.
    button->normal_ = TextureCache::instance().load(normalFile);
    button->pressed_ = loadOr(pressedFile, button->normal_);
    button->disabled_ = loadOr(disabledFile, button->normal_);
    button->setContentSize(button->normal_ ? button->normal_->size() : Size{});
    return button;
}

Button::Button() {
    setAnchorPoint({0.5f, 0.5f});
    auto listener = TouchListener::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](Touch* touch, Event*) { return touchBegan(touch); };
    listener->onTouchMoved = [this](Touch* touch, Event*) { touchMoved(touch); };
    listener->onTouchEnded = [this](Touch* touch, Event*) { touchEnded(touch); };
    listener->onTouchCancelled = [this](Touch*, Event*) { stopTracking(); };
    // Kept so that touchBegan() can switch swallowing for each press.
    listener_ = listener.get();
    Director::instance().eventDispatcher().addTouchListener(listener, this);
}

void Button::setEnabled(bool enabled) {
    enabled_ = enabled;
    if (!enabled) stopTracking();
}

void Button::addClickEventListener(ClickListener listener) {
    clickListeners_.push_back(std::move(listener));
}

ScrollView* Button::enclosingScrollView() const {
    for (Node* node = parent(); node; node = node->parent()) {
        if (auto* view = dynamic_cast<ScrollView*>(node)) return view;
    }
    return nullptr;
}

bool Button::hits(Vec2 worldPoint) const {
    Size size = contentSize();
    if (!Rect{0, 0, size.width, size.height}.containsPoint(convertToNodeSpace(worldPoint)))
        return false;
    // What a scroll view clips away cannot be touched either.
    for (Node* node = parent(); node; node = node->parent()) {
        // The walk goes on past the nearest scroll view: with nested ones the point must lie
        // inside every viewport.
        auto* view = dynamic_cast<ScrollView*>(node);
        if (view && !view->viewportContainsWorldPoint(worldPoint)) return false;
    }
    return true;
}

bool Button::touchBegan(Touch* touch) {
    // While one finger is tracked, a second one is refused.
    if (!enabled_ || tracking_ || !isVisibleInTree(*this) || !hits(touch->location())) return false;
    tracking_ = true;
    highlighted_ = true;
    touchStart_ = touch->location();
    // The list behind must see the touch too, so that it can become a drag.
    inScrollView_ = enclosingScrollView() != nullptr;
    listener_->setSwallowTouches(!inScrollView_);
    return true;
}

void Button::touchMoved(Touch* touch) {
    if (!tracking_) return;
    // The same limit starts the drag in ScrollView: after 8 units it is still a tap, after 9 the
    // press ends here.
    if (inScrollView_ && touch->location().distance(touchStart_) > ScrollView::kDragThreshold) {
        stopTracking();
        return;
    }
    // Sliding off only drops the highlight; tracking goes on, so sliding back restores it.
    highlighted_ = hits(touch->location());
}

void Button::touchEnded(Touch* touch) {
    if (!tracking_) return;
    stopTracking();
    if (!hits(touch->location())) return;
    // A click listener may remove the button; it stays alive until every
    // listener has been called.
    Ref<Node> keepAlive(this);
    // Looping over a copy keeps the iteration valid when a listener adds another, which is then
    // first called on the next click.
    std::vector<ClickListener> listeners = clickListeners_;
    for (ClickListener& listener : listeners) listener(this);
}

void Button::stopTracking() {
    tracking_ = false;
    highlighted_ = false;
}

}  // namespace platform
