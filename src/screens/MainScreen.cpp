#include "screens/MainScreen.h"

#include "platform/runtime/Director.h"
#include "shell/DesignSpace.h"
#include "shell/NativeInterface.h"
#include "shell/ScreenToolkit.h"

using namespace platform;

Ref<Scene> MainScreen::createScene() {
    return sceneWithScreen<MainScreen>();
}

Ref<MainScreen> MainScreen::create() {
    auto screen = make<MainScreen>();
    return screen->init() ? screen : nullptr;
}

bool MainScreen::init() {
    if (!Layer::init()) return false;
    NativeInterface::GASetScreen("MainScreen");
    listenForTouches();
    Touch_Enable();
    createSprite(this, "bg1.png", scaledDesignPosition(384, 512), 0, 0);
    return true;
}
