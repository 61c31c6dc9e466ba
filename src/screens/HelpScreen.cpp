/*
 * Builds one picture with a close button and turns a touch on that button into the screen's own
 * removal. Nothing is handed back to the screen that opened it.
 */
#include "screens/HelpScreen.h"

#include "platform/action/Instant.h"
#include "platform/nodes/Sprite.h"
#include "shell/ScreenButton.h"
#include "shell/ScreenToolkit.h"

using namespace platform;

Ref<Scene> HelpScreen::createScene() {
    return sceneWithScreen<HelpScreen>();
}

// A failed start ends here, before closeButton is set; the touch handler needs that pointer.
bool HelpScreen::init() {
    if (!startScreen("HelpScreen")) return false;
    addBackdrop(this);
    createSprite(this, "help_screen_bg.png", {384, 512}, 0, 0);
    closeButton = createSprite(this, "btn_close.png", {718, 974}, 0, 0);
    liftOnPhone();
    return true;
}

bool HelpScreen::onTouchesBegan(Touch* touch, Event* event) {
    ScreenLayer::onTouchesBegan(touch, event);
    if (isButtonHit(closeButton, touchLocation)) {
        playSound("btn.mp3");
        SmartJellyEffect(closeButton);
        // Removed at the next frame: the menu beneath is untouched.
        runAction(RemoveSelf::create());
    }
    return true;
}
