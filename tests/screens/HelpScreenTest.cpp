// The help overlay, alone and over the main menu.

#include <gtest/gtest.h>

#include "ScreenFixture.h"
#include "platform/nodes/Sprite.h"
#include "screens/HelpScreen.h"
#include "screens/MainScreen.h"
#include "shell/Globals.h"

using namespace platform;

namespace {

// Drives the help overlay by itself first and then as a child of a running main menu. The first
// two tests get it from openHelp, which initialises a screen and shows it; the last taps the
// menu's help button and finds the overlay under tag 5000. Touches are simulated and frames are
// stepped by hand, so closing can be pinned to an exact frame.
class HelpScreenTest : public ScreenFixture {
  protected:
    HelpScreen* openHelp() {
        auto help = make<HelpScreen>();
        EXPECT_TRUE(help->init());
        return show(help);
    }
};

TEST_F(HelpScreenTest, APictureOverABackdropWithACloseButton) {
    HelpScreen* help = openHelp();
    EXPECT_EQ(lastScreenName(), "Kelvara ANDROID : HelpScreen");
    ASSERT_EQ(help->childrenCount(), 3u);
    struct Expected {
        const char* picture;
        Vec2 position;
        float scaleY;
    } expected[] = {{"overlay.png", {384, 512}, 2.0f},
                    {"help_screen_bg.png", {384, 512}, 1.0f},
                    {"btn_close.png", {718, 974}, 1.0f}};
    for (size_t i = 0; i < 3; ++i) {
        auto* sprite = dynamic_cast<Sprite*>(help->children()[i].get());
        ASSERT_NE(sprite, nullptr);
        EXPECT_EQ(sprite->pictureFile(), expected[i].picture);
        EXPECT_EQ(sprite->position(), expected[i].position);
        EXPECT_EQ(sprite->scaleY(), expected[i].scaleY);
    }
    EXPECT_EQ(help->closeButton, help->children()[2].get());
    EXPECT_EQ(help->position().y, 0);

    // The lift is taken from these globals while a screen is built, so they are set before a
    // second one is opened.
    isIphone = true;
    I5Height = 144;
    EXPECT_EQ(openHelp()->position().y, 144) << "raised on a tall phone";
}

TEST_F(HelpScreenTest, OnlyTheCloseButtonClosesIt) {
    HelpScreen* help = openHelp();
    // Holds the screen after its removal, so that parent() can still be read on it at the end.
    Ref<HelpScreen> keep(help);
    tap({384, 512});
    tap({100, 100});
    EXPECT_NE(help->parent(), nullptr);
    EXPECT_TRUE(effects().empty());

    // No release is sent: the press alone closes the screen, with sound and press action in one
    // frame and the removal in the next.
    touchDown(worldCentre(help->closeButton));
    stepFrames(1);
    EXPECT_EQ(effects(), (std::vector<std::string>{"btn.mp3"}));
    EXPECT_EQ(help->closeButton->numberOfRunningActions(), 1u) << "its press";
    EXPECT_NE(help->parent(), nullptr) << "removed the frame after";
    stepFrames(1);
    EXPECT_EQ(help->parent(), nullptr);
}

TEST_F(HelpScreenTest, ClosesWhileSlidingInAndTouchesReachTheMenuBeneath) {
    runScene(MainScreen::createScene());
    MainScreen* menu = runningScreen<MainScreen>();
    seconds(1);
    tapOn(menu->helpButton);
    auto* help = dynamic_cast<HelpScreen*>(menu->getChildByTag(5000));
    ASSERT_NE(help, nullptr);
    ASSERT_GT(help->numberOfRunningActions(), 0u) << "still sliding in";

    // The button moves with the slide, so its centre is taken once and serves both press and
    // release.
    Vec2 close = worldCentre(help->closeButton);
    touchDown(close);
    stepFrames(1);
    EXPECT_NEAR(menu->touchLocation.x, close.x, 1e-3) << "not swallowed";
    EXPECT_NEAR(menu->touchLocation.y, close.y, 1e-3);
    touchUp(close);
    stepFrames(1);
    EXPECT_EQ(menu->getChildByTag(5000), nullptr);
    tapOn(menu->soundButton);
    EXPECT_FALSE(isSoundOn) << "the menu reacts again";
}

}  // namespace
