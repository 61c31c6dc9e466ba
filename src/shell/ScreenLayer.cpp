/*
 * Turns engine touches into a position in the layer's own space. The listener's lambdas call the
 * virtual handlers, so a screen's override runs first and can call the base version to refresh
 * touchLocation before its hit tests. Touch_Enable and Touch_Disable act on the one dispatcher of
 * the Director, so a screen that switches it off silences the others too.
 */
#include "shell/ScreenLayer.h"

#include "platform/nodes/Sprite.h"
#include "platform/runtime/Director.h"
#include "shell/Globals.h"
#include "shell/NativeInterface.h"
#include "shell/ScreenToolkit.h"

using namespace platform;

bool ScreenLayer::onTouchesBegan(Touch* touch, Event*) {
    storeTouch(touch);
    return true;
}

void ScreenLayer::onTouchesMoved(Touch* touch, Event*) {
    storeTouch(touch);
}

void ScreenLayer::onTouchesEnded(Touch* touch, Event*) {
    storeTouch(touch);
}

void ScreenLayer::Touch_Enable() {
    Director::instance().eventDispatcher().setEnabled(true);
}

void ScreenLayer::Touch_Disable() {
    Director::instance().eventDispatcher().setEnabled(false);
}

bool ScreenLayer::startScreen(const char* analyticsName, Dispatch dispatch) {
    // Names the base class, so a screen may call startScreen from its own init without recursion.
    if (!Layer::init()) return false;
    NativeInterface::GASetScreen(analyticsName);
    listenForTouches();
    if (dispatch == Dispatch::SwitchedOn) Touch_Enable();
    return true;
}

void ScreenLayer::addBackdrop(Node* parent) {
    createSprite(parent, "overlay.png", {384, 512}, 0, 0)->setScaleY(2.0f);
}

void ScreenLayer::liftOnPhone() {
    // The height is set, not added, so a second call changes nothing.
    if (isIphone) setPosition(position().x, I5Height);
}

void ScreenLayer::listenForTouches() {
    auto listener = TouchListener::create();
    listener->setSwallowTouches(false);
    // The lambdas hold a bare `this`, so the listener must not be called after the layer is gone.
    listener->onTouchBegan = [this](Touch* touch, Event* event) {
        return onTouchesBegan(touch, event);
    };
    listener->onTouchMoved = [this](Touch* touch, Event* event) { onTouchesMoved(touch, event); };
    listener->onTouchEnded = [this](Touch* touch, Event* event) { onTouchesEnded(touch, event); };
    Director::instance().eventDispatcher().addTouchListener(listener, this);
}

void ScreenLayer::storeTouch(Touch* touch) {
    Vec2 gl = Director::instance().convertToGL(touch->locationInView());
    touchLocation = convertToNodeSpace(gl);
}
