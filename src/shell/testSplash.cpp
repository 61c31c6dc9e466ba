/*
 * Shows the splash, then moves on by timers and polling. A timer calls unzipFile, update watches
 * the global zipFlag on each frame, and a value of 1 starts a second timer that replaces the
 * scene. Any other value leaves the splash standing.
 */
#include "shell/testSplash.h"

#include "platform/nodes/Label.h"
#include "platform/nodes/Sprite.h"
#include "platform/runtime/Director.h"
#include "screens/MainScreen.h"
#include "shell/ArchivePassword.h"
#include "shell/DesignSpace.h"
#include "shell/Globals.h"
#include "shell/NativeInterface.h"

using namespace platform;

Ref<Scene> testSplash::createScene() {
    return sceneWithScreen<testSplash>();
}

bool testSplash::init() {
    if (!Layer::init()) return false;
    Size visible = Director::instance().visibleSize();

    auto picture = Sprite::create("splash_screen_android.png");
    picture->setPosition(visible.width / 2, visible.height / 2);
    addChild(picture);
    // Stretches the picture over the visible area, taking 768 x 1024 as its size in portrait and
    // 1024 x 768 in landscape: a view of 1536 x 2048 gives 2 both ways.
    picture->setScale(visible.width / (visible.width < visible.height ? 768.0f : 1024.0f),
                      visible.height / (visible.width > visible.height ? 768.0f : 1024.0f));

    auto loading = Label::createWithSystemFont("Loading...", "Arial", 50);
    loading->setPosition(scaledDesignPosition(384, 200));
    addChild(loading);
    loading->setScale(windowScale());
    loading->setColor({0, 0, 0});

    listenForTouches();
    scheduleOnce([this](float) { unzipFile(); }, 1.5f, "unzipFile");
    scheduleUpdate();
    return true;
}

void testSplash::unzipFile() {
    NativeInterface::unzipResources(archivePassword().c_str());
}

void testSplash::update(float) {
    if (zipFlag == 1) {
        // Cleared first, or the following frames would preload the pictures and schedule the
        // change again.
        zipFlag = 0;
        MainScreen::preloadPictures();
        scheduleOnce([this](float dt) { RedirectLevel(dt); }, 0.2f, "RedirectLevel");
    }
}

void testSplash::RedirectLevel(float) {
    Director::instance().replaceScene(MainScreen::createScene());
}
