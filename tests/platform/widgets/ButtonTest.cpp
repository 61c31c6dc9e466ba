// The push button on its own: taps click it, a release off the button does
// not, a disabled or hidden button ignores touches, the picture follows the
// state, and the touch it claims does not reach the layers behind.

#include <gtest/gtest.h>

#include "WidgetFixture.h"
#include "platform/formats/TextureCache.h"
#include "platform/runtime/Director.h"
#include "platform/widgets/Button.h"

namespace widgets_test {
namespace {

using namespace platform;

// A 100 x 50 button centred on (300, 400): it spans x 250..350, y 375..425.
class ButtonTest : public WidgetTest {
  protected:
    void SetUp() override {
        WidgetTest::SetUp();
        scene_ = startScene();
        normal_ = makePicture("normal.png", 100, 50);
        pressed_ = makePicture("pressed.png", 100, 50);
        disabled_ = makePicture("disabled.png", 100, 50);
    }

    // Adds a button whose listener counts clicks and keeps the sender. The raw pointer stays
    // usable after the local handle is gone because the scene holds the button as its child.
    Button* addButton(const std::string& pressed, const std::string& disabled) {
        auto button = Button::create(normal_, pressed, disabled);
        button->setPosition(300, 400);
        button->addClickEventListener([this](Node* sender) {
            ++clicks_;
            sender_ = sender;
        });
        scene_->addChild(button);
        return button.get();
    }
    Button* addButton() { return addButton(pressed_, disabled_); }

    // The tests compare picture pointers, which relies on the cache giving the same object each
    // time it is asked for the same file.
    static const Picture* picture(const std::string& file) {
        return TextureCache::instance().load(file);
    }

    Scene* scene_ = nullptr;
    std::string normal_, pressed_, disabled_;
    int clicks_ = 0;
    Node* sender_ = nullptr;
};

TEST_F(ButtonTest, ATapClicksItWithItselfAsTheSender) {
    Button* button = addButton();
    EXPECT_EQ(button->contentSize(), Size(100, 50));
    // (340, 420) is inside the button, near its top right corner; (360, 420) below is 10 past the
    // right edge and must not click.
    tap({340, 420});
    EXPECT_EQ(clicks_, 1);
    EXPECT_EQ(sender_, button);
    tap({360, 420});
    EXPECT_EQ(clicks_, 1);
}

TEST_F(ButtonTest, EveryClickListenerHearsTheClickInTurn) {
    Button* button = addButton();
    std::vector<int> heard;
    button->addClickEventListener([&](Node*) { heard.push_back(clicks_); });
    tap({300, 400});
    // The fixture's own listener was added first and has already raised clicks_, so this one hears
    // 1; in the reverse order it would hear 0.
    EXPECT_EQ(heard, std::vector<int>{1});
}

TEST_F(ButtonTest, OnlyAReleaseOnTheButtonClicks) {
    Button* button = addButton();
    touchDown({300, 400});
    stepFrames(1);
    touchMove({500, 400});
    stepFrames(1);
    // The finger is 150 past the right edge: the highlight goes while it is off the button, and
    // the release there does not click.
    EXPECT_FALSE(button->isHighlighted());
    touchUp({500, 400});
    stepFrames(1);
    EXPECT_EQ(clicks_, 0);

    // Outside a list, sliding off and back on is still a press.
    touchDown({300, 400});
    stepFrames(1);
    touchMove({500, 400});
    stepFrames(1);
    touchMove({310, 410});
    stepFrames(1);
    EXPECT_TRUE(button->isHighlighted());
    touchUp({310, 410});
    stepFrames(1);
    EXPECT_EQ(clicks_, 1);
}

TEST_F(ButtonTest, DisabledOrHiddenItIgnoresTaps) {
    Button* button = addButton();
    button->setEnabled(false);
    tap({300, 400});
    EXPECT_EQ(clicks_, 0);
    button->setEnabled(true);
    // The scene is hidden, not the button itself, so a hidden parent has to silence its children
    // too.
    scene_->setVisible(false);
    tap({300, 400});
    EXPECT_EQ(clicks_, 0);
    scene_->setVisible(true);
    tap({300, 400});
    EXPECT_EQ(clicks_, 1);

    // Disabled while held: the release does not click.
    touchDown({300, 400});
    stepFrames(1);
    // Enabled again before the release, so checking the state at the release would not be enough:
    // disabling the button has to drop the press it was holding.
    button->setEnabled(false);
    button->setEnabled(true);
    touchUp({300, 400});
    stepFrames(1);
    EXPECT_EQ(clicks_, 1);
}

TEST_F(ButtonTest, ShowsThePictureOfItsState) {
    RecordingRenderer& drawn = recordDrawing();
    Button* button = addButton();
    // Draws one frame and gives the picture of its first batch, or null when nothing was drawn.
    // The touches below need no stepFrames of their own, since each call steps one.
    auto shown = [&] {
        stepFrames(1);
        return drawn.batches.empty() ? nullptr : drawn.batches[0].picture;
    };
    EXPECT_EQ(shown(), picture(normal_));
    touchDown({300, 400});
    EXPECT_EQ(shown(), picture(pressed_));
    touchUp({300, 400});
    EXPECT_EQ(shown(), picture(normal_));
    button->setEnabled(false);
    EXPECT_EQ(shown(), picture(disabled_));
}

TEST_F(ButtonTest, MissingStatePicturesFallBackToTheNormalOne) {
    RecordingRenderer& drawn = recordDrawing();
    // Covers both ways to have no picture: an empty name for the pressed state and a file that
    // does not exist for the disabled one.
    Button* button = addButton("", "nowhere.png");
    touchDown({300, 400});
    stepFrames(1);
    // at(0) throws when nothing was drawn, which fails the test instead of reading past the end.
    EXPECT_EQ(drawn.batches.at(0).picture, picture(normal_));
    button->setEnabled(false);
    stepFrames(1);
    EXPECT_EQ(drawn.batches.at(0).picture, picture(normal_));
}

TEST_F(ButtonTest, ATouchItClaimsDoesNotReachTheLayersBehind) {
    int behind = 0;
    auto listener = TouchListener::create();
    // Counts the touch and also claims it, since the count is above 0 after the increment.
    listener->onTouchBegan = [&](Touch*, Event*) { return ++behind > 0; };
    Director::instance().eventDispatcher().addTouchListener(listener, scene_);
    addButton();
    tap({300, 400});
    EXPECT_EQ(behind, 0);
    // A touch off the button does reach the listener, so the 0 above is due to the button and not
    // to a listener that hears nothing.
    tap({100, 100});
    EXPECT_EQ(behind, 1);
}

}  // namespace
}  // namespace widgets_test
