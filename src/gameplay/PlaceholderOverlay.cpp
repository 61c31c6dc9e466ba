/*
 * Shows a dimmed title screen that a tap removes, firing its callback once. create runs init,
 * which adds the dimming layer, then the labels over it, and starts listening for touches. A tap
 * on a visible overlay then takes the callback, removes the overlay and calls it last.
 */
#include "gameplay/PlaceholderOverlay.h"

#include "platform/core/LayerColor.h"
#include "platform/runtime/Director.h"
#include "shell/ScreenToolkit.h"

using namespace platform;

Ref<PlaceholderOverlay> PlaceholderOverlay::create(Purpose purpose, std::function<void()> onTap) {
    auto overlay = make<PlaceholderOverlay>(purpose, std::move(onTap));
    if (!overlay->init()) return nullptr;
    return overlay;
}

PlaceholderOverlay::PlaceholderOverlay(Purpose purpose, std::function<void()> onTap)
    : purpose_(purpose), onTap_(std::move(onTap)) {}

const char* PlaceholderOverlay::titleOf(Purpose purpose) {
    switch (purpose) {
        case Purpose::ContinueOffer:
            return "CONTINUE?";
        case Purpose::GameOver:
            return "GAME OVER";
        case Purpose::Pause:
            return "PAUSED";
        case Purpose::Store:
            return "STORE";
    }
    // Reached only by a value outside the enumerators; without a default case, compilers can warn
    // when a new one is not handled.
    return "";
}

bool PlaceholderOverlay::init() {
    if (!Layer::init()) return false;
    Size visible = Director::instance().visibleSize();
    addChild(LayerColor::create({0, 0, 0, 160}, visible.width, visible.height));
    createLabelWithTTF(this, titleOf(purpose_), "SF TransRobotics.ttf",
                       {visible.width / 2, visible.height / 2 + 40}, 60, {253, 157, 4}, 0, 1);
    createLabelWithTTF(this, "TAP", "SF TransRobotics.ttf",
                       {visible.width / 2, visible.height / 2 - 40}, 36, {255, 255, 255}, 0, 1);
    listenForTouches();
    return true;
}

bool PlaceholderOverlay::onTouchesBegan(Touch* touch, Event* event) {
    ScreenLayer::onTouchesBegan(touch, event);
    if (!isVisible() || !onTap_) return true;
    // The run beneath must not take this tap for a lane change.
    event->stopPropagation();
    // Taken out and cleared first, so a second tap finds no callback. The explicit null is needed
    // because a moved-from std::function has an unspecified value.
    auto onTap = std::move(onTap_);
    onTap_ = nullptr;
    // Removal may drop the last other reference; this one keeps the overlay alive until the method
    // returns.
    Ref<Node> keep(this);
    removeFromParent(true);
    onTap();
    return true;
}
