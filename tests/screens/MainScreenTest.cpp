// The main menu on the headless director with the real pictures.

#include <gtest/gtest.h>

#include "ScreenFixture.h"
#include "achievements/AchivementList.h"
#include "achievements/AchivementPopup.h"
#include "gameplay/PlayArea.h"
#include "platform/nodes/Label.h"
#include "platform/nodes/Sprite.h"
#include "screens/HelpScreen.h"
#include "screens/MainScreen.h"
#include "screens/ShopScreen.h"
#include "shell/Globals.h"
#include "shell/NativeInterface.h"

using namespace platform;

namespace {

// Runs the main menu on a simulated clock and checks its layout, its animations, its switches and
// the screens it opens. A button in flight or under a press ignores taps, so tests that tap mostly
// begin with openSettledMenu, while openMenu serves those that watch the opening. Results are read
// from the menu's own members, from globals such as isSoundOn and from the recorded audio, service
// and host calls. An overlay is found as the menu's child with tag 5000, and while one is up the
// buttons beneath it stay idle.
class MainScreenTest : public ScreenFixture {
  protected:
    MainScreen* openMenu() {
        runScene(MainScreen::createScene());
        return runningScreen<MainScreen>();
    }
    // The fan has flown out and every button idles.
    MainScreen* openSettledMenu() {
        MainScreen* menu = openMenu();
        // The last panel button lands 0.9 s after the menu opens, so one second covers the whole
        // fan.
        seconds(1.0);
        return menu;
    }
    // Pairs a button with the field that holds its open position. Both are pointers to members, so
    // one table serves each menu a test opens and the expected point comes from that menu's own
    // layout.
    struct PanelPlace {
        const char* name;
        Sprite* MainScreen::*button;
        Vec2 MainScreen::*open;
    };
    static constexpr PanelPlace kPanel[] = {
        {"music", &MainScreen::musicButton, &MainScreen::musicPosition},
        {"sound", &MainScreen::soundButton, &MainScreen::soundPosition},
        {"achievements", &MainScreen::achievementsButton, &MainScreen::achievementsPosition},
        {"leaderboard", &MainScreen::leaderboardButton, &MainScreen::leaderboardPosition},
        {"rate", &MainScreen::rateButton, &MainScreen::ratePosition},
        {"store", &MainScreen::storeButton, &MainScreen::storePosition},
    };
    // Allows 0.001 on each axis, because scaled positions and finished moves are floating-point
    // results.
    static void expectNear(Vec2 actual, Vec2 expected) {
        EXPECT_NEAR(actual.x, expected.x, 1e-3);
        EXPECT_NEAR(actual.y, expected.y, 1e-3);
    }
};

TEST_F(MainScreenTest, BuildsTheMenuAndStartsItsMusic) {
    MainScreen* menu = openMenu();
    ASSERT_NE(menu, nullptr);
    // Set between two openings, so the check below holds only if building the second menu clears
    // the flag.
    isFromPlayArea = true;
    openMenu();
    EXPECT_FALSE(isFromPlayArea) << "a store opened from here is the menu's";

    EXPECT_EQ(lastScreenName(), "Kelvara ANDROID : MainScreen");
    ASSERT_GE(audio.calls().size(), 2u);
    // The order matters: the old track has to stop before the menu's own starts, or the stop would
    // silence the new one.
    EXPECT_EQ(audio.calls()[0], (AudioCall{"stopBackgroundMusic", {false}}));
    EXPECT_EQ(audio.calls()[1], (AudioCall{"playBackgroundMusic", {std::string("bg.mp3"), true}}));
    EXPECT_EQ(hostCalls.front(), "showMoreButton");

    menu = runningScreen<MainScreen>();
    EXPECT_EQ(menu->coinBox->localZOrder(), 5001) << "above the overlays";
    EXPECT_EQ(menu->coinLabel->getString(), "100");
    EXPECT_EQ(menu->coinLabel->anchorPoint(), Vec2(0, 0.5f));
    EXPECT_EQ(menu->settingsButton->tag(), MainScreen::kPanelOpen);
    // Its first pulse grows it from 0: one frame of twelve so far.
    EXPECT_NEAR(menu->playButton->scale(), 1.1f / 12, 1e-4);
    // Eleven more frames complete the twelve, 0.2 s at 60 frames a second, and bring the scale to
    // its full 1.1.
    stepFrames(11);
    EXPECT_NEAR(menu->playButton->scale(), 1.1f, 1e-4);
}

TEST_F(MainScreenTest, PanelPointsAreScaledDesignPositions) {
    struct Case {
        float w, h, visibleHeight;
    } windows[] = {{768, 1024, 1024}, {1080, 1920, 768.0f * 1920 / 1080}};
    for (const Case& window : windows) {
        SCOPED_TRACE(window.h);
        setWindow(window.w, window.h, ResolutionPolicy::FixedWidth);
        MainScreen* menu = openSettledMenu();
        // With a fixed width the view stays 768 wide and its height follows the window. For 1080 x
        // 1920 that is 768 * 1920 / 1080 = 1365.33, so sy is 1.3333 and the settings button's 140
        // becomes 186.67. The x values are not scaled.
        float sy = window.visibleHeight / 1024;
        expectNear(menu->settingsPosition, {50, 140 * sy});
        expectNear(menu->soundPosition, {50, 230 * sy});
        expectNear(menu->musicPosition, {50, 320 * sy});
        expectNear(menu->ratePosition, {230, 140 * sy});
        expectNear(menu->leaderboardPosition, {140, 140 * sy});
        expectNear(menu->achievementsPosition, {50, 410 * sy});
        expectNear(menu->storePosition, {320, 140 * sy});
        expectNear(menu->playButton->position(), {384, 512 * sy});
        expectNear(menu->helpButton->position(), {718, 230 * sy});
        // The stored points were compared with plain numbers above; this loop shows that the
        // buttons really came to rest on them.
        for (const PanelPlace& place : kPanel) {
            SCOPED_TRACE(place.name);
            expectNear((menu->*place.button)->position(), menu->*place.open);
        }
        // The title has slid in from the left and sways by 10 about its place.
        EXPECT_NEAR(menu->titleSprite->position().x, 379, 5.001);
        EXPECT_NEAR(menu->titleSprite->position().y, 790.96f * sy, 1e-3);
    }
}

TEST_F(MainScreenTest, EveryButtonIdlesWithExactlyOneAction) {
    MainScreen* menu = openSettledMenu();
    for (Sprite* button : {menu->playButton, menu->settingsButton, menu->rateButton,
                           menu->soundButton, menu->musicButton, menu->leaderboardButton,
                           menu->storeButton, menu->achievementsButton, menu->helpButton}) {
        SCOPED_TRACE(button->pictureFile());
        // One action is the idle animation. A second one marks a flight or a press, during which
        // taps are ignored, so a leftover action here would mean a dead button.
        EXPECT_EQ(button->numberOfRunningActions(), 1u);
    }
    // The wiggle slants and springs back, so after a while it has left its mark.
    float skewSeen = 0;
    // Watches six seconds and keeps the largest slant, since the skew comes and goes. A frame need
    // not fall exactly on the peak of 2, hence the tolerance of 0.1.
    for (int frame = 0; frame < 6 * 60; ++frame) {
        stepFrames(1);
        skewSeen = std::max(skewSeen, menu->helpButton->skewY());
    }
    EXPECT_NEAR(skewSeen, 2.0f, 0.1f);
}

TEST_F(MainScreenTest, TheFanFliesOutWithItsDelays) {
    MainScreen* menu = openMenu();
    // Each button starts its 0.5 s flight after its delay and 0.1 s of fade.
    struct Case {
        Sprite* MainScreen::*button;
        double arrives;
    } cases[] = {
        {&MainScreen::musicButton, 0.7},        {&MainScreen::soundButton, 0.8},
        {&MainScreen::achievementsButton, 0.9}, {&MainScreen::leaderboardButton, 0.7},
        {&MainScreen::rateButton, 0.7},         {&MainScreen::storeButton, 0.7},
    };
    // Looks at three moments. At 0.65 s nothing has landed, as the earliest arrival is 0.1 + 0.1 +
    // 0.5 = 0.7 s. At 0.75 s the music button is down while the sound button, due at 0.8 s, still
    // flies. At 0.9 s the achievements button, the last of them, is down too.
    seconds(0.65);
    for (const Case& c : cases) {
        Sprite* button = menu->*c.button;
        EXPECT_EQ(button->numberOfRunningActions(), 2u) << button->pictureFile() << " still flying";
    }
    seconds(0.1);
    EXPECT_EQ(menu->musicButton->numberOfRunningActions(), 1u);
    EXPECT_EQ(menu->soundButton->numberOfRunningActions(), 2u);
    seconds(0.15);
    for (const Case& c : cases) EXPECT_EQ((menu->*c.button)->numberOfRunningActions(), 1u);
}

TEST_F(MainScreenTest, APanelButtonInFlightIgnoresTaps) {
    MainScreen* menu = openMenu();
    // Half a second is well inside the sound button's flight, which ends at 0.8 s; the second wait
    // carries it past that.
    seconds(0.5);
    tapOn(menu->soundButton);
    EXPECT_TRUE(isSoundOn);
    seconds(0.5);
    tapOn(menu->soundButton);
    EXPECT_FALSE(isSoundOn) << "once it idles it reacts";
}

TEST_F(MainScreenTest, SettingsClosesAndOpensThePanel) {
    MainScreen* menu = openSettledMenu();
    tapOn(menu->settingsButton);
    // The tag flips at the tap itself, not when the buttons have gathered, so it can be checked
    // before any waiting.
    EXPECT_EQ(menu->settingsButton->tag(), MainScreen::kPanelClosed);
    EXPECT_EQ(effects().back(), "button_setting_in.mp3");
    tapOn(menu->settingsButton);
    EXPECT_EQ(menu->settingsButton->tag(), MainScreen::kPanelClosed) << "still pressed: ignored";

    seconds(1.0);
    for (const PanelPlace& place : kPanel) {
        SCOPED_TRACE(place.name);
        Sprite* button = menu->*place.button;
        expectNear(button->position(), menu->settingsPosition);
        // The achievements button stays opaque when gathered, unlike the other five, which fade
        // out completely on their way in.
        EXPECT_EQ(button->opacity(), place.button == &MainScreen::achievementsButton ? 255 : 0);
    }
    // A tap on the gathered buttons reaches the settings button, which lies on top.
    tapOn(menu->settingsButton);
    EXPECT_EQ(menu->settingsButton->tag(), MainScreen::kPanelOpen);
    EXPECT_EQ(effects().back(), "button_setting_out.mp3");
    // The sound button lies at the same point, so an unchanged switch proves that the tap did not
    // reach it.
    EXPECT_TRUE(isSoundOn);
    seconds(1.0);
    for (const PanelPlace& place : kPanel) {
        SCOPED_TRACE(place.name);
        expectNear((menu->*place.button)->position(), menu->*place.open);
        EXPECT_EQ((menu->*place.button)->opacity(), 255);
    }
}

TEST_F(MainScreenTest, SwitchesSetTheVolumesAndOutliveTheMenu) {
    MainScreen* menu = openSettledMenu();
    tapOn(menu->soundButton);
    tapOn(menu->musicButton);
    EXPECT_FALSE(isSoundOn);
    EXPECT_FALSE(isMusicOn);
    EXPECT_EQ(audio.effectsVolume(), 0.0f);
    EXPECT_EQ(audio.backgroundMusicVolume(), 0.0f);
    EXPECT_EQ(menu->soundButton->pictureFile(), "btn_sound_off.png");
    EXPECT_EQ(menu->musicButton->pictureFile(), "btn_music_off.png");
    EXPECT_EQ(effects(), (std::vector<std::string>{"btn.mp3", "btn.mp3"}))
        << "sounds are started while off; the volume silences them";

    // The switches are globals, so a newly built menu has to choose its pictures from them and
    // show both as off before anything is tapped.
    menu = openMenu();
    EXPECT_EQ(menu->soundButton->pictureFile(), "btn_sound_off.png");
    EXPECT_EQ(menu->musicButton->pictureFile(), "btn_music_off.png");
    // The new menu's fan must land first, or the tap on the sound button would be ignored.
    seconds(1.0);
    tapOn(menu->soundButton);
    EXPECT_TRUE(isSoundOn);
    EXPECT_EQ(audio.effectsVolume(), 1.0f);
    EXPECT_EQ(menu->soundButton->pictureFile(), "btn_sound_on.png");
}

TEST_F(MainScreenTest, RateAndLeaderboardAskTheServices) {
    MainScreen* menu = openSettledMenu();
    // Drops what was logged while the menu opened, so that the service calls can be compared as a
    // whole list.
    forgetCalls();
    tapOn(menu->rateButton);
    tapOn(menu->leaderboardButton);
    EXPECT_EQ(serviceCalls,
              (std::vector<std::string>{"ReviewPrompt.show", "Leaderboards.showAll"}));
    EXPECT_EQ(services.review.calls().back().arguments, (std::vector<std::string>{"true"}))
        << "forced";
    // The press runs beside the idle animation, which makes two. Until it ends a further tap is
    // dropped, so one quick double tap cannot ask for two reviews.
    EXPECT_EQ(menu->rateButton->numberOfRunningActions(), 2u) << "pressed";
    tapOn(menu->rateButton);
    EXPECT_EQ(services.review.calls().size(), 1u) << "the second tap came during the press";
}

TEST_F(MainScreenTest, OverlaysSlideDownFromAboveAndHoldTheButtons) {
    struct Case {
        const char* name;
        Sprite* MainScreen::*button;
        const char* sound;
        bool hidesMoreButton;
    } cases[] = {
        {"help", &MainScreen::helpButton, "btn.mp3", false},
        {"store", &MainScreen::storeButton, "btn_store.mp3", true},
        {"play", &MainScreen::playButton, "btn_play.mp3", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs a fresh menu, because the overlay left by the previous one still holds
        // the buttons.
        MainScreen* menu = openSettledMenu();
        forgetCalls();
        Vec2 at = worldCentre(menu->*c.button);
        touchDown(at);
        // A single frame is enough to create the overlay but not to move it, so its starting
        // height of 1024 can still be seen before the release.
        stepFrames(1);
        Node* overlay = menu->getChildByTag(5000);
        ASSERT_NE(overlay, nullptr);
        EXPECT_EQ(overlay->localZOrder(), 5000);
        EXPECT_EQ(effects().front(), c.sound);
        // Compares two booleans, so the check works both ways: store and play must hide the button
        // as their first host call, and help must not.
        EXPECT_EQ(!hostCalls.empty() && hostCalls.front() == "hideMoreButton", c.hidesMoreButton);
        EXPECT_EQ(overlay->position().y, 1024) << "starts above the screen";
        touchUp(at);
        seconds(0.3);
        EXPECT_NEAR(overlay->position().y, 0, 1e-3);
        // No menu button reacts while it is up.
        tapOn(menu->soundButton);
        EXPECT_TRUE(isSoundOn);
    }
}

TEST_F(MainScreenTest, OverlaysAreTheRightScreens) {
    MainScreen* menu = openSettledMenu();
    tapOn(menu->helpButton);
    EXPECT_NE(dynamic_cast<HelpScreen*>(menu->getChildByTag(5000)), nullptr);
    menu = openSettledMenu();
    tapOn(menu->storeButton);
    EXPECT_NE(dynamic_cast<ShopScreen*>(menu->getChildByTag(5000)), nullptr);
    menu = openSettledMenu();
    tapOn(menu->playButton);
    EXPECT_NE(dynamic_cast<AchivementPopup*>(menu->getChildByTag(5000)), nullptr);

    menu = openSettledMenu();
    forgetCalls();
    tapOn(menu->achievementsButton);
    auto* list = dynamic_cast<AchivementList*>(menu->getChildByTag(5000));
    ASSERT_NE(list, nullptr);
    // The coin box sits at 5001, so the overlays at 5000 leave it visible while this list covers
    // it.
    EXPECT_EQ(list->localZOrder(), 5003) << "over the coin box";
    EXPECT_EQ(list->position().y, 0) << "no slide";
    EXPECT_EQ(hostCalls, (std::vector<std::string>{"hideMoreButton"}));
}

TEST_F(MainScreenTest, HelpRestsHigherOnATallPhone) {
    setWindow(1080, 1920, ResolutionPolicy::FixedWidth);
    // The phone settings come before the menu and the tap, since the help screen reads them while
    // it is built. Its slide then ends at 144 instead of 0.
    isIphone = true;
    I5Height = 144;
    MainScreen* menu = openSettledMenu();
    tapOn(menu->helpButton);
    seconds(0.4);
    EXPECT_NEAR(menu->getChildByTag(5000)->position().y, 144, 1e-3);
}

TEST_F(MainScreenTest, PlayStartsARunAtOnceOnlyOnceEveryPackIsDone) {
    MainScreen* menu = openSettledMenu();
    // Written after the menu was built, so the value has to be looked up at the tap. At 16 play
    // goes straight to a run; 15, tried below, is the nearest value that still brings the popup.
    store().setIntegerForKey("currentAchivement", 16);
    // The press is sent without a release and the frames are stepped singly, to separate the frame
    // that handles the tap from the one that changes the scene.
    touchDown(worldCentre(menu->playButton));
    stepFrames(1);
    EXPECT_EQ(menu->getChildByTag(5000), nullptr) << "no popup";
    stepFrames(1);
    EXPECT_NE(runningScreen<PlayArea>(), nullptr) << "the frame after the tap";

    store().setIntegerForKey("currentAchivement", 15);
    menu = openSettledMenu();
    tapOn(menu->playButton);
    stepFrames(1);
    EXPECT_EQ(runningScreen<MainScreen>(), menu);
    EXPECT_NE(menu->getChildByTag(5000), nullptr);
}

TEST_F(MainScreenTest, PlayWorksAgainAfterThePopupPaidAndLeft) {
    // With these three unlocked the popup opens with a reward to collect, which its start button
    // shows by kCollectTag.
    for (int id = 1; id <= 3; ++id) NativeInterface::unlockAchivement(id);
    MainScreen* menu = openSettledMenu();
    tapOn(menu->playButton);
    auto* popup = dynamic_cast<AchivementPopup*>(menu->getChildByTag(5000));
    ASSERT_NE(popup, nullptr);
    ASSERT_EQ(popup->startButton->tag(), AchivementPopup::kCollectTag);
    // Lets the popup finish sliding in before its button is tapped.
    seconds(0.4);
    tapOn(popup->startButton);
    seconds(0.5 + 3.5 + 2 + 0.1);
    ASSERT_EQ(menu->getChildByTag(5000), nullptr) << "paid and gone";
    // The menu starts with 100 coins, so this popup has paid 100.
    EXPECT_EQ(NativeInterface::GetCoin(), 200);
    // The menu gets one frame after the popup has gone before its pulse and its coin label are
    // read.
    stepFrames(1);
    EXPECT_EQ(menu->playButton->numberOfRunningActions(), 1u) << "pulsing again";
    EXPECT_EQ(menu->coinLabel->getString(), "200");

    tapOn(menu->playButton);
    popup = dynamic_cast<AchivementPopup*>(menu->getChildByTag(5000));
    ASSERT_NE(popup, nullptr);
    // Collecting has moved the player on, so the next popup shows the second pack and not the paid
    // one again.
    EXPECT_EQ(popup->shownPack, 2);
}

TEST_F(MainScreenTest, CoinLabelShrinksFromOneHundredThousand) {
    MainScreen* menu = openMenu();
    struct Case {
        int coins;
        float scale;
    } cases[] = {{99999, 1.0f}, {100000, 0.8f}, {250000, 0.8f}, {0, 1.0f}};
    for (const Case& c : cases) {
        // Only the store is changed, so the menu has to pick up the new amount by itself within
        // the next frame.
        store().setIntegerForKey("TotaleCoin", c.coins);
        stepFrames(1);
        EXPECT_EQ(menu->coinLabel->getString(), std::to_string(c.coins));
        EXPECT_EQ(menu->coinLabel->scale(), c.scale);
    }
}

TEST_F(MainScreenTest, RunnersComeInPairsAndRemoveThemselves) {
    MainScreen* menu = openMenu();
    // Recognises runners by being sprites with opacity 50. It returns references, which keep the
    // nodes readable after they have removed themselves from the menu.
    auto runners = [menu] {
        std::vector<Ref<Node>> found;
        for (const auto& child : menu->children()) {
            if (child->opacity() == 50 && dynamic_cast<Sprite*>(child.get()))
                found.push_back(child);
        }
        return found;
    };
    int frames = 0;
    // The cap of 400 frames lies well past the longest wait of 180, so the loop ends even if no
    // runner comes.
    while (runners().empty() && frames < 400) {
        stepFrames(1);
        ++frames;
    }
    // Every 2 or 3 s, drawn once when the menu is built.
    EXPECT_TRUE(std::abs(frames - 120) <= 1 || std::abs(frames - 180) <= 1) << frames;
    std::vector<Ref<Node>> pair = runners();
    ASSERT_EQ(pair.size(), 2u);
    for (const Ref<Node>& runner : pair) {
        // A static cast is enough, since the lambda let only sprites through.
        auto* sprite = static_cast<Sprite*>(runner.get());
        EXPECT_TRUE(sprite->pictureFile() == "char_1.png" ||
                    sprite->pictureFile() == "char_2_1.png");
        float y = runner->position().y;
        EXPECT_TRUE(y < 0 || y > 1024) << "starts off the screen";
    }
    // A wait of 1 to 3 s, then a travel of 2 to 4 s.
    seconds(2.9);
    for (const Ref<Node>& runner : pair) EXPECT_NE(runner->parent(), nullptr);
    seconds(4.2);
    for (const Ref<Node>& runner : pair) EXPECT_EQ(runner->parent(), nullptr);
}

}  // namespace
