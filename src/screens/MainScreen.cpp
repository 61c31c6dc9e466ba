/*
 * Runs the main menu: animated titles, a play button, a fan of buttons that folds into the
 * settings button, and faint runners in the background. init() computes the places first, then
 * builds the sprites, starts their idle motion and opens the fan, and each step uses what the one
 * before it set. Touches are answered by counting a button's running actions, so an animation
 * added to a button also decides whether it can be pressed. Play replaces the scene, unless a
 * reward popup is due; help, achievements and the store open as child overlays that block the
 * menu's buttons while they are there.
 */
#include "screens/MainScreen.h"

#include <array>
#include <string>

#include "achievements/AchivementList.h"
#include "achievements/AchivementPopup.h"
#include "achievements/AchivementReward.h"
#include "gameplay/PlayArea.h"
#include "platform/action/Blink.h"
#include "platform/action/DelayTime.h"
#include "platform/action/Ease.h"
#include "platform/action/Fade.h"
#include "platform/action/Instant.h"
#include "platform/action/Move.h"
#include "platform/action/Repeat.h"
#include "platform/action/Scale.h"
#include "platform/action/Sequence.h"
#include "platform/action/Skew.h"
#include "platform/audio/AudioEngine.h"
#include "platform/formats/TextureCache.h"
#include "platform/nodes/Label.h"
#include "platform/nodes/Sprite.h"
#include "platform/port/Platform.h"
#include "platform/runtime/Director.h"
#include "platform/runtime/Random.h"
#include "platform/services/ReviewPrompt.h"
#include "screens/HelpScreen.h"
#include "screens/ShopScreen.h"
#include "screens/SoundSwitches.h"
#include "shell/DesignSpace.h"
#include "shell/Globals.h"
#include "shell/ImageChangeAction.h"
#include "shell/NativeInterface.h"
#include "shell/Overlay.h"
#include "shell/ScreenButton.h"
#include "shell/ScreenStyle.h"
#include "shell/ScreenToolkit.h"

using namespace platform;

namespace {

// The buttons of the settings fan with their open places and the delays of
// their three moves: when the menu opens, on opening, on closing.
struct PanelButton {
    // A plain pointer to one of the menu's sprites; the entry does not own it.
    Sprite* button;
    Vec2 openPosition;
    // The three delays are in seconds and differ by occasion: the store button waits 0.1 s when
    // the menu opens but 0.3 s when the fan is opened or closed by hand.
    float menuOpeningDelay;
    float openingDelay;
    float closingDelay;
};

// A runner starts beyond one edge of the screen and ends beyond the other.
constexpr float kRunnerTravel = 1400;
// Every button idles with this one action; a second one means it is busy.
constexpr size_t kIdleActions = 1;

// The back ease shoots a little past the target and settles on it at the end of the 0.5 s.
Ref<FiniteTimeAction> moveOut(Vec2 to) {
    return EaseBackOut::create(MoveTo::create(0.5, to));
}

}  // namespace

// A menu that fails to initialise leaves the scene empty, but the caller still gets a scene.
Ref<Scene> MainScreen::createScene() {
    auto scene = Scene::create();
    auto menu = create();
    if (menu) scene->addChild(menu);
    return scene;
}

Ref<MainScreen> MainScreen::create() {
    auto screen = make<MainScreen>();
    return screen->init() ? screen : nullptr;
}

// Relates the visible width to a design width of 1024 in landscape and 768 otherwise. A view of
// 1536 by 2048 gives 1536 / 768 = 2, and one of 1024 by 768 gives 1. ScaleTo sets an absolute
// scale, so animations that use it on the buttons must multiply by this factor to come back to the
// right size.
float MainScreen::buttonScale() const {
    Size visible = Director::instance().visibleSize();
    return visible.width / (visible.width > visible.height ? 1024.0f : 768.0f);
}

bool MainScreen::init() {
    if (!Layer::init()) return false;
    isFromPlayArea = false;
    NativeInterface::GASetScreen("MainScreen");
    Platform::audio().stopBackgroundMusic(false);
    Platform::audio().playBackgroundMusic("bg.mp3", true);
    listenForTouches();
    Touch_Enable();

    // These come before buildButtons() and openPanel(): the fan's buttons are created at
    // settingsPosition and then move to the other places.
    settingsPosition = scaledDesignPosition(50, 140);
    soundPosition = scaledDesignPosition(50, 230);
    musicPosition = scaledDesignPosition(50, 320);
    ratePosition = scaledDesignPosition(230, 140);
    leaderboardPosition = scaledDesignPosition(140, 140);
    achievementsPosition = scaledDesignPosition(50, 410);
    storePosition = scaledDesignPosition(320, 140);

    buildTitles();
    buildButtons();
    // The play button is not in this list, because ScaleInOutEffect() already keeps it moving; a
    // wiggle as well would put it over kIdleActions and it would stop answering touches.
    for (Node* button : {static_cast<Node*>(settingsButton), static_cast<Node*>(rateButton),
                         static_cast<Node*>(soundButton), static_cast<Node*>(musicButton),
                         static_cast<Node*>(leaderboardButton), static_cast<Node*>(storeButton),
                         static_cast<Node*>(achievementsButton), static_cast<Node*>(helpButton)}) {
        startIdleWiggle(button);
    }
    // Runs after the wiggles have started. Until its move ends, a fan button therefore has two
    // actions and counts as busy.
    openPanel(true);
    NativeInterface::showMoreButton(1);

    // Drawn once for each menu: the interval is 2 or 3 seconds and stays the same until the menu
    // goes.
    float every = static_cast<float>(Random::randomInt(2, 3));
    schedule([this](float) { createBlock(); }, every, "createBlock");
    scheduleUpdate();
    PlayArea::preloadPictures();
    return true;
}

void MainScreen::preloadPictures() {
    // Those buildTitles() and buildButtons() make; one missing here is only
    // decoded in the screen's first frame.
    platform::TextureCache::instance().preload(
        {"bg.png", "title_1.png", "title_2.png", "coin_bg.png", "btn_play.png", "btn_help.png",
         "btn_leader.png", "btn_rate.png", soundSwitchPicture(), musicSwitchPicture(),
         "btn_achievements.png", "btn_store.png", "btn_settings.png"});
}

void MainScreen::buildTitles() {
    createSprite(this, "bg.png", {384, 512}, 0, 0);
    Label* headphones =
        createLabelWithTTF(this, "Use headphone for better experience ", kScreenFont,
                           scaledDesignPosition(384, 890), 40, kWhite, 0, 0);
    headphones->runAction(RepeatForever::create(Blink::create(1.0, 1)));

    // Both are distances, taken as the x of a scaled point. In design units the first title goes
    // from -384 by 768 to 384 and the second from 1152 by -768 to 384, so both end centred.
    float across = scaledDesignPosition(768, 0).x;
    float sway = scaledDesignPosition(10, 0).x;
    // The sway is started by a callback because an endless action never finishes and so cannot be
    // a step of a Sequence. Its two moves cancel out, so a title does not drift however long the
    // menu stays open. The first sway goes back towards the side the title came from.
    auto slideThenSway = [](Sprite* title, float slide, float firstSway) {
        title->runAction(Sequence::create(
            Ref<FiniteTimeAction>(EaseBackOut::create(MoveBy::create(1.0, {slide, 0}))),
            Ref<FiniteTimeAction>(CallFunc::create([title, firstSway] {
                title->runAction(RepeatForever::create(Sequence::create(
                    MoveBy::create(0.5, {firstSway, 0}), MoveBy::create(0.5, {-firstSway, 0}))));
            }))));
    };
    titleSprite = createSprite(this, "title_1.png", scaledDesignPosition(-384, 790.96f), 0, 100);
    slideThenSway(titleSprite, across, -sway);
    Sprite* subtitle =
        createSprite(this, "title_2.png", scaledDesignPosition(1152, 707.74f), 0, 99);
    slideThenSway(subtitle, -across, sway);

    // Above the overlays of z-order 5000, so the balance stays in view over the store.
    coinBox = createSprite(this, "coin_bg.png", scaledDesignPosition(99.77f, 974), 0, 5001);
    // A child of the coin box, so its position is relative to the box and it shares the box's
    // place above the overlays.
    coinLabel = createLabelWithTTF(coinBox, std::to_string(NativeInterface::GetCoin()), kScreenFont,
                                   {62, 24}, 40, kCounterColor, 0, 0);
    // Anchored at its left edge, so a longer balance grows to the right and its first digit stays
    // in place.
    coinLabel->setAnchorPoint({0, 0.5f});
}

void MainScreen::buildButtons() {
    playButton = createSprite(this, "btn_play.png", scaledDesignPosition(384, 512), 0, 100);
    // Set to zero before the effect starts, so the button is not shown at full size first.
    playButton->setScale(0);
    ScaleInOutEffect(playButton);
    helpButton = createSprite(this, "btn_help.png", scaledDesignPosition(718, 230), 0, 1);

    // The six buttons of the fan all start on top of the settings button; openPanel() sends them
    // out from there.
    leaderboardButton = createSprite(this, "btn_leader.png", settingsPosition, 0, 1);
    rateButton = createSprite(this, "btn_rate.png", settingsPosition, 0, 1);
    soundButton = createSprite(this, soundSwitchPicture(), settingsPosition, 0, 1);
    musicButton = createSprite(this, musicSwitchPicture(), settingsPosition, 0, 1);
    achievementsButton = createSprite(this, "btn_achievements.png", settingsPosition, 0, 1);
    storeButton = createSprite(this, "btn_store.png", settingsPosition, 0, 1);
    // The tag holds the state of the fan. It starts as open because init() opens the fan without
    // going through pressSettings().
    settingsButton = createSprite(this, "btn_settings.png", settingsPosition, kPanelOpen, 1);
}

void MainScreen::startIdleWiggle(Node* button) {
    float r = buttonScale();
    float wait = 3.0f + 2.0f * Random::random01();
    auto skew = SkewBy::create(0.4, 0, 2);
    // The whole round is wrapped in a single repeating action, which is what kIdleActions counts.
    // Running the skew and the swell as separate actions would make the button look busy all the
    // time.
    button->runAction(RepeatForever::create(
        Sequence::create(skew, skew->reverse(), DelayTime::create(wait),
                         ScaleTo::create(0.1, 1.15f * r), ScaleTo::create(0.1, r))));
}

namespace {

// Built afresh from the menu's current pointers and places, so it may be called only after both
// are set. The values follow the field order of PanelButton. Both openPanel() and closePanel()
// walk this table, so a new fan button needs a row here.
std::array<PanelButton, 6> panelOf(const MainScreen& menu) {
    return {{
        {menu.musicButton, menu.musicPosition, 0.1f, 0.1f, 0.1f},
        {menu.soundButton, menu.soundPosition, 0.2f, 0.2f, 0.2f},
        {menu.achievementsButton, menu.achievementsPosition, 0.3f, 0.3f, 0.3f},
        {menu.leaderboardButton, menu.leaderboardPosition, 0.1f, 0.1f, 0.1f},
        {menu.rateButton, menu.ratePosition, 0.1f, 0.2f, 0.2f},
        {menu.storeButton, menu.storePosition, 0.1f, 0.3f, 0.3f},
    }};
}

}  // namespace

// Sends each button from where it is to its open place. The store button takes 0.1 + 0.1 + 0.5 =
// 0.7 s when the menu opens, and 0.3 + 0.1 + 0.5 = 0.9 s after a press on settings.
void MainScreen::openPanel(bool menuOpening) {
    for (const PanelButton& panel : panelOf(*this)) {
        bool isAchievements = panel.button == achievementsButton;
        if (menuOpening) {
            panel.button->runAction(Sequence::create(DelayTime::create(panel.menuOpeningDelay),
                                                     Show::create(), FadeIn::create(0.1),
                                                     moveOut(panel.openPosition)));
        } else if (isAchievements) {
            panel.button->runAction(Sequence::create(DelayTime::create(panel.openingDelay),
                                                     Show::create(), FadeIn::create(0.1),
                                                     moveOut(panel.openPosition)));
        } else {
            // Made visible at once, before the delay. After a close the button is still faded out,
            // so it does not appear until FadeIn runs.
            panel.button->setVisible(true);
            panel.button->runAction(Sequence::create(DelayTime::create(panel.openingDelay),
                                                     FadeIn::create(0.1),
                                                     moveOut(panel.openPosition)));
        }
    }
}

void MainScreen::closePanel() {
    for (const PanelButton& panel : panelOf(*this)) {
        if (panel.button == achievementsButton) {
            // It comes home visible, sliding in like an opening button.
            panel.button->runAction(Sequence::create(DelayTime::create(0.3), Show::create(),
                                                     FadeIn::create(0.1),
                                                     moveOut(settingsPosition)));
        } else {
            // Moves home first and fades afterwards, so the button disappears at the settings
            // button and not on the way. The music button needs 0.1 + 0.5 + 0.1 = 0.7 s.
            panel.button->runAction(Sequence::create(
                DelayTime::create(panel.closingDelay),
                EaseBackIn::create(MoveTo::create(0.5, settingsPosition)), FadeOut::create(0.1)));
        }
    }
}

void MainScreen::update(float) {
    // The balance is read in every update, so coins spent or earned in an overlay show without
    // that overlay telling the menu.
    int coins = NativeInterface::GetCoin();
    coinLabel->setString(std::to_string(coins));
    // From six digits on, the text shrinks to fit: 99999 is drawn at full size, 100000 at 0.8.
    coinLabel->setScale(coins < 100000 ? 1.0f : 0.8f);
    // The press stopped the pulse; a reward popup that paid and left without
    // starting a run would otherwise leave a play button that never reacts.
    if (!hasOverlay(*this) && playButton->numberOfRunningActions() == 0) {
        ScaleInOutEffect(playButton);
    }
}

// Sends out two runners per call, each with its own column, direction, look and timing. They have
// z-order 0, below the buttons at 1, and are not kept in any member: each one removes itself when
// its trip is over.
void MainScreen::createBlock() {
    for (int runner = 0; runner < 2; ++runner) {
        int column = Random::randomInt(0, 5);
        bool fromBelow = Random::randomInt(0, 1) == 1;
        bool secondLook = Random::randomInt(0, 1) == 1;
        // Columns 0 to 5 give an x from 0 to 750 in steps of 150.
        float x = 150.0f * column;
        float y = fromBelow ? -200.0f : 1400.0f;
        Sprite* sprite = nullptr;
        std::string firstFrame, secondFrame;
        if (secondLook) {
            sprite = createSprite(this, "char_2_1.png", {x, y}, 0, 0);
            firstFrame = "char_2_2.png";
            secondFrame = "char_2_1.png";
        } else {
            sprite = createSprite(this, "char_1.png", scaledDesignPosition(x, y), 0, 0);
            firstFrame = "char_2.png";
            secondFrame = "char_1.png";
        }
        sprite->setOpacity(50);
        int frameWait = Random::randomInt(1, 2);
        // The change of pictures runs beside the trip as a separate action. It has no end of its
        // own and stops when RemoveSelf takes the sprite away. With a wait of 1 s, a round lasts
        // 0.1 + 0.1 + 1 = 1.2 s.
        sprite->runAction(RepeatForever::create(
            Sequence::create(Ref<FiniteTimeAction>(ImageChangeAction::create(firstFrame, 0.1f)),
                             Ref<FiniteTimeAction>(ImageChangeAction::create(secondFrame, 0.1f)),
                             Ref<FiniteTimeAction>(DelayTime::create(frameWait)))));
        int startWait = Random::randomInt(1, 3);
        int travelSeconds = Random::randomInt(2, 4);
        // A runner exists for 3 s (1 waiting, 2 travelling) up to 7 s (3 and 4). The distance is
        // fixed, so the drawn travel time sets the speed: 700 units a second at 2 s, 350 at 4 s.
        sprite->runAction(Sequence::create(
            DelayTime::create(startWait),
            MoveBy::create(travelSeconds, {0, fromBelow ? kRunnerTravel : -kRunnerTravel}),
            RemoveSelf::create()));
    }
}

// Accepts null, so a popup that could not be created can be passed straight in. Lifting by 1024
// and moving by -1024 cancel out, so the overlay ends exactly where its own init() put it. The tag
// is the one this file gives its other overlay too, the achievement list.
void MainScreen::slideInOverlay(Ref<Node> overlay) {
    if (!overlay) return;
    addChild(overlay, kOverlayZOrder, kOverlayTag);
    overlay->setPosition(overlay->position().x, overlay->position().y + 1024);
    overlay->runAction(EaseBackOut::create(MoveBy::create(0.3, {0, -1024})));
}

void MainScreen::pressPlay() {
    playSound("btn_play.mp3");
    // Ends the endless pulse so that the press effect has the button to itself. It also lets the
    // action count fall to zero, which is how update() knows that the pulse has to be started
    // again.
    playButton->stopAllActions();
    SmartJellyEffect(playButton);
    NativeInterface::hideMoreButton();
    // With no popup due the run starts at once. Otherwise the menu stays, with the popup as its
    // child.
    if (!isAchivementPopupDue()) {
        Director::instance().replaceScene(PlayArea::createScene());
        return;
    }
    slideInOverlay(AchivementPopup::create());
}

void MainScreen::pressSettings() {
    float r = buttonScale();
    // This adds a second action for 0.6 s, so further presses on the settings button are ignored
    // for that time and the fan is not switched twice by a quick double tap.
    settingsButton->runAction(
        Sequence::create(ScaleTo::create(0.3, 0.9f * r), ScaleTo::create(0.3, r)));
    if (settingsButton->tag() == kPanelOpen) {
        playSound("button_setting_in.mp3");
        // The tag changes at the press and not when the buttons arrive, so the next accepted press
        // goes the other way.
        settingsButton->setTag(kPanelClosed);
        closePanel();
    } else {
        playSound("button_setting_out.mp3");
        settingsButton->setTag(kPanelOpen);
        openPanel(false);
    }
}

bool MainScreen::onTouchesBegan(Touch* touch, Event* event) {
    ScreenLayer::onTouchesBegan(touch, event);
    // An overlay leaves the menu alive beneath it, so without this test a touch on the overlay
    // could also press a menu button.
    if (hasOverlay(*this)) return true;
    Vec2 at = touchLocation;
    // Passes the idle count, because these buttons are never at rest: a test that wanted no
    // running actions would refuse every press.
    auto hit = [at](const Node* button) { return isButtonHit(button, at, kIdleActions); };

    if (hit(playButton)) pressPlay();
    if (hit(settingsButton)) {
        pressSettings();
        // A closed fan lies under the settings button, so the touch ends here and the tests for
        // those buttons are skipped.
        return true;
    }
    if (hit(helpButton)) {
        playSound("btn.mp3");
        auto help = make<HelpScreen>();
        // Added only after init() has succeeded; otherwise the new screen is released at the end
        // of this block and the menu goes on as before.
        if (help->init()) slideInOverlay(help);
    }
    if (hit(achievementsButton)) {
        playSound("btn.mp3");
        NativeInterface::hideMoreButton();
        // Over the coin box too.
        if (auto list = AchivementList::create()) addChild(list, 5003, kOverlayTag);
    }
    if (hit(rateButton)) {
        playSound("btn.mp3");
        SmartJellyEffect(rateButton);
        Platform::reviewPrompt().show(true);
    }
    if (hit(leaderboardButton)) {
        playSound("btn.mp3");
        SmartJellyEffect(leaderboardButton);
        NativeInterface::OpenAllLeaderboard();
    }
    if (hit(storeButton)) {
        // The button that init() showed is hidden before the store covers the menu, as it is for
        // play and the achievement list.
        NativeInterface::hideMoreButton();
        playSound("btn_store.mp3");
        SmartJellyEffect(storeButton);
        auto shop = make<ShopScreen>();
        if (shop->init()) slideInOverlay(shop);
    }
    // Sound and music switch in the same touch, with no delay for the press effect, and the menu
    // stays as it is.
    if (hit(soundButton)) {
        playSound("btn.mp3");
        SmartJellyEffect(soundButton);
        toggleSound(soundButton);
    }
    if (hit(musicButton)) {
        playSound("btn.mp3");
        SmartJellyEffect(musicButton);
        toggleMusic(musicButton);
    }
    return true;
}
