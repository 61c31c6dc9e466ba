#include "shell/ScreenLayer.h"

#include "platform/runtime/Director.h"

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

void ScreenLayer::listenForTouches() {
    auto listener = TouchListener::create();
    listener->setSwallowTouches(false);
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
