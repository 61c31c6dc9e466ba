#pragma once
// The shape every screen of the game shares: a layer that keeps the last
// touch position in its own space, receives touches through a one-by-one
// listener that never swallows (the screens beneath still hear them), and
// can switch the engine's dispatching as a whole on or off. The overlays
// start up alike: named to analytics, listening, over a dark backdrop, and
// lifted on a phone.

#include "platform/nodes/Layer.h"
#include "platform/nodes/Scene.h"
#include "platform/runtime/Director.h"
#include "platform/runtime/Touch.h"

class ScreenLayer : public platform::Layer {
  public:
    // Stores the touch in `touchLocation`; screens add their hit tests and
    // return true so the layer keeps hearing the touch.
    virtual bool onTouchesBegan(platform::Touch* touch, platform::Event* event);
    virtual void onTouchesMoved(platform::Touch* touch, platform::Event* event);
    virtual void onTouchesEnded(platform::Touch* touch, platform::Event* event);

    // Every listener of every layer, not only this one's.
    void Touch_Enable();
    void Touch_Disable();

    platform::Vec2 touchLocation;

  protected:
    // Whether a screen's start makes sure the engine's dispatching is on.
    enum class Dispatch { AsItIs, SwitchedOn };

    // The start of an overlay, in this order: the base layer, the screen's
    // name reported to analytics, the touch listener, and dispatching
    // switched on when asked. False only when the base layer fails.
    bool startScreen(const char* analyticsName, Dispatch dispatch = Dispatch::AsItIs);
    // The dark full-screen backdrop an overlay puts under its own children.
    static void addBackdrop(platform::Node* parent);
    // Overlays stand I5Height higher in a phone-shaped window.
    void liftOnPhone();

    // Registers the listener; cancelled touches are not handled.
    void listenForTouches();
    // View location to GL to this layer's space.
    void storeTouch(platform::Touch* touch);
};

// The screen a scene made by `sceneWithScreen` holds, if it is a Screen.
template <class Screen = platform::Node>
Screen* screenOf(platform::Scene* scene) {
    if (!scene || scene->childrenCount() == 0) return nullptr;
    return dynamic_cast<Screen*>(scene->children()[0].get());
}

// The screen of the running scene, if it is a Screen.
template <class Screen = platform::Node>
Screen* runningScreen() {
    return screenOf<Screen>(platform::Director::instance().runningScene());
}

// A plain scene holding one new, initialised screen; null when init fails.
template <class Screen>
platform::Ref<platform::Scene> sceneWithScreen() {
    auto screen = platform::make<Screen>();
    if (!screen->init()) return nullptr;
    auto scene = platform::Scene::create();
    scene->addChild(screen);
    return scene;
}
