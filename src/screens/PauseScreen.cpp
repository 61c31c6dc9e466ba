/*
 * Builds the pause overlay's buttons on one panel and turns a tap into a scene change, a sound or
 * music switch, or a resume. Resuming drops the panel, runs the countdown digits and, when the
 * delay is over, wakes the run and takes the overlay off. A null panel marks that resuming has
 * begun and shuts the buttons off.
 */
#include "screens/PauseScreen.h"

#include "gameplay/PlayArea.h"
#include "platform/action/DelayTime.h"
#include "platform/action/Instant.h"
#include "platform/action/Sequence.h"
#include "platform/nodes/Layer.h"
#include "platform/nodes/Sprite.h"
#include "platform/runtime/Director.h"
#include "screens/MainScreen.h"
#include "screens/SoundSwitches.h"
#include "shell/Overlay.h"
#include "shell/PopIn.h"
#include "shell/RunControl.h"
#include "shell/ScreenButton.h"
#include "shell/ScreenToolkit.h"

using namespace platform;

Ref<Scene> PauseScreen::createScene() {
    return sceneWithScreen<PauseScreen>();
}

bool PauseScreen::init() {
    if (!startScreen("PauseScreen")) return false;
    auto layer = Layer::create();
    addChild(layer);
    panel = layer.get();
    addBackdrop(panel);
    createSprite(panel, "paused_screen.png", {384, 550.25f}, 0, 0);
    resumeButton = popInButton(panel, "btn_resume.png", {384, 640.09f}, 0.2f);
    retryButton = popInButton(panel, "btn_retry_paused.png", {384, 506}, 0.3f);
    homeButton = popInButton(panel, "btn_home.png", {384, 371.91f}, 0.4f);
    musicButton = popInButton(panel, musicSwitchPicture(), {268.833f, 371.913f}, 0.5f);
    soundButton = popInButton(panel, soundSwitchPicture(), {499.167f, 371.913f}, 0.6f);
    // The digits hang on the screen, not on the panel, so they are still there after resume() has
    // removed the panel.
    countdownLabel = createCountdownDigits(this);
    liftOnPhone();
    return true;
}

bool PauseScreen::onTouchesBegan(Touch* touch, Event* event) {
    ScreenLayer::onTouchesBegan(touch, event);
    if (hasOverlay(*this)) return true;
    // The panel is tested first because its buttons go with it. The touch is carried from this
    // screen to world space and then into the button's parent.
    auto pressed = [this](Sprite* button) {
        if (!panel ||
            !isButtonHit(button, pointInParentOf(button, convertToWorldSpace(touchLocation))))
            return false;
        SmartJellyEffect(button);
        playSound("btn.mp3");
        return true;
    };
    if (pressed(resumeButton)) resume();
    // The paused run is dropped with its scene; the continues taken stay taken.
    if (pressed(retryButton)) Director::instance().replaceScene(PlayArea::createScene());
    if (pressed(homeButton)) Director::instance().replaceScene(MainScreen::createScene());
    if (pressed(soundButton)) toggleSound(soundButton);
    if (pressed(musicButton)) toggleMusic(musicButton);
    return true;
}

void PauseScreen::resume() {
    panel->runAction(Sequence::create(DelayTime::create(0.3), RemoveSelf::create()));
    // Every button is dead from here on.
    panel = nullptr;
    startCountdown(countdownLabel);
    // 0.3 s for the panel and one second for each of three digits make up the delay.
    scheduleOnce([this](float) { resumeGame(); }, kResumeDelay, "resumeGame");
}

void PauseScreen::resumeGame() {
    // Holds the pause screen while it removes itself: the parent's reference
    // may be the last, and `this` must stay valid to the end of the call.
    Ref<PauseScreen> self(this);
    // The run is found through the parent, so this has to come before the removal.
    if (RunControl* run = runOf(parent())) run->resumeRun();
    removeFromParent();
}
