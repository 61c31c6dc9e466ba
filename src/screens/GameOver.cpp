/*
 * Closes a run in two stages: building the screen settles the best score and may queue the reward
 * popup, then touches choose where to go. A press does not open anything directly; it schedules
 * openNextScreen(), which either replaces the scene or adds an overlay as a child. The run's
 * figures come from the shared globals totalScore and totalCoin, so they must still hold the
 * finished run when init() is called. While an overlay is present, the buttons here take no
 * presses.
 */
#include "screens/GameOver.h"

#include <string>

#include "achievements/AchivementList.h"
#include "achievements/AchivementPopup.h"
#include "achievements/AchivementProgress.h"
#include "achievements/AchivementReward.h"
#include "gameplay/PlayArea.h"
#include "platform/action/DelayTime.h"
#include "platform/action/Ease.h"
#include "platform/action/Move.h"
#include "platform/action/Sequence.h"
#include "platform/audio/AudioEngine.h"
#include "platform/nodes/Label.h"
#include "platform/nodes/Sprite.h"
#include "platform/port/Platform.h"
#include "platform/runtime/Director.h"
#include "platform/services/AdMobRewarded.h"
#include "platform/services/UnityAdsRewarded.h"
#include "platform/storage/UserDefault.h"
#include "screens/MainScreen.h"
#include "screens/ShopScreen.h"
#include "shell/Globals.h"
#include "shell/NativeInterface.h"
#include "shell/Overlay.h"
#include "shell/PopIn.h"
#include "shell/ScreenButton.h"
#include "shell/ScreenStyle.h"
#include "shell/ScreenToolkit.h"

using namespace platform;

namespace {

constexpr const char* kBestScoreKey = "BestScore";
constexpr const char* kLeaderboard = "ldb1";

// The continue offer's listeners go with the run they could continue.
void removeAdListeners() {
    Platform::adMob().removeListener();
    Platform::unityAds().removeListener();
}

}  // namespace

// Gives null when init() fails, so callers have to test the result.
Ref<GameOver> GameOver::create() {
    auto screen = make<GameOver>();
    return screen->init() ? screen : nullptr;
}

Ref<Scene> GameOver::createScene() {
    return sceneWithScreen<GameOver>();
}

bool GameOver::init() {
    // The menu's music and the game-over sound come before the screen is named.
    AudioEngine& audio = Platform::audio();
    audio.stopBackgroundMusic(false);
    audio.playBackgroundMusic("bg.mp3", true);
    playSound("game_over.mp3");
    if (!startScreen("GameOver", Dispatch::SwitchedOn)) return false;
    addBackdrop(this);
    buildButtons();
    buildLabels();
    offerReward();
    liftOnPhone();
    return true;
}

void GameOver::buildButtons() {
    createSprite(this, "game_over_screen.png", {384, 550.25f}, 0, 0);
    retryButton = createSprite(this, "btn_retry_game_over.png", {384, 506.37f}, 0, 0);
    leaderboardButton = createSprite(this, "btn_leader.png", {334, 276.369f}, 0, 0);
    homeButton = createSprite(this, "btn_home.png", {434, 276.369f}, 0, 0);
    shareButton = createSprite(this, "btn_share.png", {534, 276.369f}, 0, 0);
    achievementsButton = createSprite(this, "btn_achievements.png", {234, 276.369f}, 0, 0);
    storeButton = createSprite(this, "btn_store_go.png", {384, 386.37f}, 0, 0);

    // The buttons appear one after another, 0.1 s apart, from 0.7 s for the leaderboard to 1.2 s
    // for the achievements. offerReward() waits 2.1 s, so its popup starts to move after the last
    // of these waits.
    struct PopIn {
        Sprite* button;
        double wait;
    } popIns[] = {{leaderboardButton, 0.7}, {homeButton, 0.8},  {shareButton, 0.9},
                  {retryButton, 1.0},       {storeButton, 1.1}, {achievementsButton, 1.2}};
    for (const PopIn& entry : popIns) popIn(entry.button, entry.wait);
}

void GameOver::buildLabels() {
    auto label = [this](const std::string& text, float y) {
        return createLabelWithTTF(this, text, kScreenFont, {384, y}, 63, kCaptionColor, 0, 0);
    };
    distanceLabel = label("DISTANCE: " + std::to_string(totalScore) + " KM", 735.49f);
    UserDefault& store = UserDefault::instance();
    // A run that equals the best is submitted too.
    if (totalScore >= store.getIntegerForKey(kBestScoreKey, 0)) {
        // With a best of 120, a run of 120 or 130 gets here and one of 119 does not. A missing
        // best reads as 0, so the first run gets here even with a score of 0.
        NativeInterface::SubmitHighScore(totalScore, kLeaderboard);
        store.setIntegerForKey(kBestScoreKey, totalScore);
        store.flush();
    }
    // Read again after the possible write above: with an old best of 100 and a run of 130, both
    // labels show 130.
    bestLabel = label("BEST: " + std::to_string(store.getIntegerForKey(kBestScoreKey, 0)) + " KM",
                      670.337f);
    coinsLabel = label("COINS: " + std::to_string(totalCoin), 605.184f);
}

void GameOver::offerReward() {
    // The range test comes first, so neither check is asked about pack 16, which follows the last
    // pack that can be completed. Despite its name, isUnableAchivementPack() is true for an open
    // pack; the store snapshot fills packOpen from it.
    int pack = currentAchivement();
    if (pack > 15 || !NativeInterface::isUnableAchivementPack(pack) ||
        !isAchivementPackComplete(pack)) {
        return;
    }
    auto popup = AchivementPopup::create();
    if (!popup) return;
    addChild(popup, kOverlayZOrder, kOverlayTag);
    // It waits above the screen while the buttons pop in, and holds them meanwhile.
    popup->setPosition(popup->position().x, 1700);
    // The popup rests for 2.1 s and then drops for 0.3 s, so it is in place 2.4 s after the screen
    // was built.
    popup->runAction(
        Sequence::create(DelayTime::create(2.1), EaseBackOut::create(MoveTo::create(0.3, {0, 0}))));
}

bool GameOver::onTouchesBegan(Touch* touch, Event* event) {
    // The base handler runs first, since the hit tests below read the member touchLocation and not
    // `touch`.
    ScreenLayer::onTouchesBegan(touch, event);
    if (hasOverlay(*this)) return true;
    auto pressed = [this](Sprite* button) {
        if (!isButtonHit(button, touchLocation)) return false;
        playSound("btn.mp3");
        SmartJellyEffect(button);
        return true;
    };
    if (pressed(retryButton)) {
        // Retry and home give up the finished run, so both reset the continue count and drop the
        // ad listeners. Achievements and the store open over this screen and leave both alone.
        GameContinueCount = 0;
        removeAdListeners();
        scheduleNextScreen(kRetry);
    }
    if (pressed(leaderboardButton)) NativeInterface::OpenAllLeaderboard();
    if (pressed(homeButton)) {
        GameContinueCount = 0;
        removeAdListeners();
        scheduleNextScreen(kHome);
    }
    if (pressed(shareButton))
        NativeInterface::OpenShareActivityWithScore(static_cast<float>(totalScore));
    if (pressed(achievementsButton)) scheduleNextScreen(kAchievements);
    if (pressed(storeButton)) {
        // Set at the press, half a second before openNextScreen() creates the shop, so the shop
        // already finds them in place.
        isFromGameover = true;
        isFromPlayArea = false;
        scheduleNextScreen(kStore);
    }
    return true;
}

void GameOver::scheduleNextScreen(int target) {
    // The target is captured by value because the callback runs after this method has returned.
    scheduleOnce([this, target](float) { openNextScreen(target); }, 0.5f, "openNextScreen");
}

void GameOver::openNextScreen(int target) {
    Director& director = Director::instance();
    switch (target) {
        case kRetry:
            // A due popup takes the place of the new run: it becomes a child of this screen, and
            // the scene is not replaced.
            if (isAchivementPopupDue()) {
                if (auto popup = AchivementPopup::create()) {
                    addChild(popup, kOverlayZOrder, kOverlayTag);
                    popup->setPosition(popup->position().x, 1024);
                    popup->runAction(EaseBackInOut::create(MoveTo::create(0.3, {0, 0})));
                }
            } else {
                director.replaceScene(PlayArea::createScene());
            }
            break;
        case kHome:
            director.replaceScene(MainScreen::createScene());
            break;
        case kAchievements:
            if (auto list = AchivementList::create()) addChild(list, kOverlayZOrder, kOverlayTag);
            break;
        case kStore: {
            // make() does not call init(), so that is done here; if it fails, the shop is dropped
            // before it is added and this screen stays usable.
            auto shop = make<ShopScreen>();
            if (!shop->init()) break;
            addChild(shop, kOverlayZOrder, kOverlayTag);
            shop->setPosition(shop->position().x, 1024);
            shop->runAction(EaseBackOut::create(MoveTo::create(0.3, {0, 0})));
            break;
        }
        default:
            break;
    }
}
