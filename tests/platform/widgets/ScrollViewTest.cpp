// The vertical list: drags move the content and stop at its edges, a flick
// glides on, the programmatic jumps and glides end where they should,
// buttons in the list click on a tap but give way to a drag, the mouse
// wheel scrolls the list under the pointer, and the content is clipped to
// the viewport.

#include <gtest/gtest.h>

#include "WidgetFixture.h"
#include "platform/nodes/Sprite.h"
#include "platform/runtime/Director.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/ScrollView.h"

namespace widgets_test {
namespace {

using namespace platform;

// A 400 x 300 viewport at (100, 300) over 1000 units of content: the
// content's offset runs from -700 (top shown) to 0 (bottom shown).
class ScrollViewTest : public WidgetTest {
  protected:
    static constexpr float kTop = -700;
    static constexpr float kBottom = 0;

    void SetUp() override {
        WidgetTest::SetUp();
        scene_ = startScene();
        auto view = ScrollView::create({400, 300});
        view->setPosition(100, 300);
        view->setInnerContainerSize({400, 1000});
        scene_->addChild(view);
        view_ = view.get();
    }

    float offset() const { return view_->innerContainer()->position().y; }

    // A 200 x 80 button in the content, at a point of the content's space.
    Button* addButton(Vec2 inContent) {
        auto button = Button::create(makePicture("panel.png", 200, 80));
        button->setPosition(inContent);
        button->addClickEventListener([this](Node*) { ++clicks_; });
        view_->innerContainer()->addChild(button);
        return button.get();
    }

    // Down at the first point, one move per frame, and up at the last point
    // after the finger rested for `restFrames`.
    void drag(const std::vector<Vec2>& points, int restFrames = 10) {
        touchDown(points.front());
        stepFrames(1);
        for (size_t i = 1; i < points.size(); ++i) {
            touchMove(points[i]);
            stepFrames(1);
        }
        stepFrames(restFrames);
        touchUp(points.back());
        stepFrames(1);
    }

    Scene* scene_ = nullptr;
    ScrollView* view_ = nullptr;
    int clicks_ = 0;
};

TEST_F(ScrollViewTest, ShowsTheTopOfItsContentAndIsNeverShorterThanTheViewport) {
    EXPECT_FLOAT_EQ(offset(), kTop);
    view_->setInnerContainerSize({400, 100});
    EXPECT_EQ(view_->innerContainer()->contentSize(), Size(400, 300));
    EXPECT_FLOAT_EQ(offset(), 0);
}

TEST_F(ScrollViewTest, ADragMovesTheContentWithTheFingerAndStopsAtItsEdges) {
    touchDown({450, 400});
    stepFrames(1);
    touchMove({450, 450});
    stepFrames(1);
    EXPECT_FLOAT_EQ(offset(), kTop + 50);
    touchMove({450, 420});
    stepFrames(1);
    EXPECT_FLOAT_EQ(offset(), kTop + 20);
    touchMove({450, 200});
    stepFrames(1);
    EXPECT_FLOAT_EQ(offset(), kTop);
    stepFrames(10);
    touchUp({450, 200});
    stepFrames(1);

    drag({{450, 310}, {450, 3000}});
    EXPECT_FLOAT_EQ(offset(), kBottom);
    stepFrames(30);
    EXPECT_FLOAT_EQ(offset(), kBottom);
}

TEST_F(ScrollViewTest, AFingerThatStaysWithinATapDoesNotScroll) {
    drag({{450, 400}, {453, 404}, {445, 397}});
    EXPECT_FLOAT_EQ(offset(), kTop);
}

TEST_F(ScrollViewTest, ADragThatStartsOutsideTheViewportDoesNotScroll) {
    drag({{450, 250}, {450, 400}, {450, 500}});
    drag({{50, 400}, {50, 500}});
    EXPECT_FLOAT_EQ(offset(), kTop);
}

TEST_F(ScrollViewTest, AFlickGlidesOnAfterReleaseAndComesToRest) {
    drag({{450, 320}, {450, 330}, {450, 340}, {450, 350}, {450, 360}, {450, 370}}, 0);
    // The finger let go 50 units up; the glide starts in the frame of the release.
    float released = offset();
    EXPECT_GT(released, kTop + 50);
    stepFrames(5);
    EXPECT_GT(offset(), released + 20);
    stepFrames(300);
    float rest = offset();
    stepFrames(10);
    EXPECT_FLOAT_EQ(offset(), rest);
    EXPECT_GT(rest, released + 100);
    EXPECT_LT(rest, kBottom);

    // A fast flick runs into the edge and stays there.
    drag({{450, 310}, {450, 340}, {450, 370}, {450, 400}, {450, 430}, {450, 460}}, 0);
    stepFrames(300);
    EXPECT_FLOAT_EQ(offset(), kBottom);
}

TEST_F(ScrollViewTest, AFingerThatRestsBeforeReleaseLeavesNoGlide) {
    drag({{450, 320}, {450, 350}, {450, 380}}, 10);
    float released = offset();
    stepFrames(60);
    EXPECT_FLOAT_EQ(offset(), released);
}

TEST_F(ScrollViewTest, ATouchCatchesAGlidingList) {
    drag({{450, 320}, {450, 330}, {450, 340}, {450, 350}}, 0);
    stepFrames(3);
    touchDown({450, 400});
    stepFrames(1);
    float caught = offset();
    stepFrames(30);
    EXPECT_FLOAT_EQ(offset(), caught);
    touchUp({450, 400});
    stepFrames(30);
    EXPECT_FLOAT_EQ(offset(), caught);
}

TEST_F(ScrollViewTest, JumpsToTheBottomAndGlidesToTheTopInTheGivenTime) {
    view_->jumpToBottom();
    EXPECT_FLOAT_EQ(offset(), kBottom);

    view_->scrollToTop(1.0f, false);
    stepFrames(30);
    EXPECT_NEAR(offset(), kTop / 2, 0.01);
    EXPECT_TRUE(view_->isAutoScrolling());
    stepFrames(31);
    EXPECT_FLOAT_EQ(offset(), kTop);
    EXPECT_FALSE(view_->isAutoScrolling());

    // Eased out, half the time covers seven eighths of the way.
    view_->jumpToBottom();
    view_->scrollToTop(1.5f, true);
    stepFrames(45);
    EXPECT_NEAR(offset(), kTop * 0.875f, 0.05);
    stepFrames(46);
    EXPECT_FLOAT_EQ(offset(), kTop);
}

TEST_F(ScrollViewTest, ATouchStopsTheGlideToTheTop) {
    view_->jumpToBottom();
    view_->scrollToTop(1.0f, true);
    stepFrames(10);
    touchDown({450, 400});
    stepFrames(1);
    float held = offset();
    EXPECT_FALSE(view_->isAutoScrolling());
    stepFrames(60);
    EXPECT_FLOAT_EQ(offset(), held);
    EXPECT_GT(held, kTop);
}

TEST_F(ScrollViewTest, ATapOnAButtonInTheListClicksIt) {
    addButton({200, 900});  // shown at (300, 500)
    tap({300, 500});
    EXPECT_EQ(clicks_, 1);
    drag({{300, 500}, {303, 504}});
    EXPECT_EQ(clicks_, 2);
    EXPECT_FLOAT_EQ(offset(), kTop);
}

TEST_F(ScrollViewTest, ADragThatStartsOnAButtonScrollsTheListAndDoesNotClick) {
    Button* button = addButton({200, 900});
    touchDown({300, 500});
    stepFrames(1);
    EXPECT_TRUE(button->isHighlighted());
    touchMove({300, 520});
    stepFrames(1);
    EXPECT_FALSE(button->isHighlighted());
    touchMove({300, 560});
    stepFrames(10);
    // Back on the button's spot before release: still a drag.
    touchMove({300, 500});
    stepFrames(10);
    touchUp({300, 500});
    stepFrames(1);
    EXPECT_EQ(clicks_, 0);
    EXPECT_FLOAT_EQ(offset(), kTop);

    drag({{300, 500}, {300, 520}, {300, 560}});
    EXPECT_EQ(clicks_, 0);
    EXPECT_FLOAT_EQ(offset(), kTop + 60);
}

TEST_F(ScrollViewTest, AButtonOutsideTheViewportCannotBeTapped) {
    addButton({200, 650});  // shown at (300, 250), below the viewport
    tap({300, 250});
    EXPECT_EQ(clicks_, 0);
    drag({{450, 400}, {450, 500}});  // the button is now at (300, 350)
    tap({300, 350});
    EXPECT_EQ(clicks_, 1);
}

TEST_F(ScrollViewTest, TheListKeepsItsTouchesFromTheLayersBehind) {
    int behind = 0;
    auto listener = TouchListener::create();
    listener->onTouchBegan = [&](Touch*, Event*) { return ++behind > 0; };
    Director::instance().eventDispatcher().addTouchListener(listener, scene_);
    addButton({200, 900});
    tap({450, 400});
    tap({300, 500});
    EXPECT_EQ(behind, 0);
    tap({450, 700});
    EXPECT_EQ(behind, 1);
}

TEST_F(ScrollViewTest, TheWheelScrollsTheListUnderThePointerUpToItsEdges) {
    Director& director = Director::instance();
    auto turn = [&](Vec2 at, float steps) {
        director.queueWheel(director.convertToUI(at), steps);
        stepFrames(1);
    };
    turn({450, 400}, -3);
    EXPECT_FLOAT_EQ(offset(), kTop + 3 * ScrollView::kWheelStep);
    turn({450, 400}, 1);
    EXPECT_FLOAT_EQ(offset(), kTop + 2 * ScrollView::kWheelStep);
    turn({450, 400}, 5);
    EXPECT_FLOAT_EQ(offset(), kTop) << "no further than the top";
    turn({450, 700}, -3);
    EXPECT_FLOAT_EQ(offset(), kTop) << "the pointer is above the viewport";

    // The front-most list under the pointer takes the turn, a hidden one none.
    auto front = ScrollView::create({200, 100});
    front->setPosition(300, 350);
    front->setInnerContainerSize({200, 500});
    scene_->addChild(front);
    turn({350, 400}, -1);
    EXPECT_FLOAT_EQ(front->innerContainer()->position().y, -400 + ScrollView::kWheelStep);
    EXPECT_FLOAT_EQ(offset(), kTop);
    front->setVisible(false);
    turn({350, 400}, -1);
    EXPECT_FLOAT_EQ(offset(), kTop + ScrollView::kWheelStep);
}

TEST_F(ScrollViewTest, ClipsItsContentToTheViewport) {
    RecordingRenderer& drawn = recordDrawing();
    auto inside = Sprite::create(makePicture("content.png", 400, 1000));
    inside->setAnchorPoint({0, 0});
    view_->innerContainer()->addChild(inside);
    auto after = Sprite::create(makePicture("after.png", 10, 10));
    scene_->addChild(after, 1);
    stepFrames(1);
    EXPECT_EQ(drawn.events, (std::vector<std::string>{"push", "draw", "pop", "draw"}));
    ASSERT_EQ(drawn.clips.size(), 1u);
    EXPECT_EQ(drawn.clips[0], Rect(100, 300, 400, 300));

    view_->setVisible(false);
    stepFrames(1);
    EXPECT_EQ(drawn.events, (std::vector<std::string>{"draw"}));
}

TEST_F(ScrollViewTest, ShowsOnlyWhatLiesInTheViewport) {
    drawOffscreen();
    auto content =
        Sprite::create(makePicture("red.png", 400, 1000, {{0, 0, 400, 1000, {255, 0, 0, 255}}}));
    content->setAnchorPoint({0, 0});
    view_->innerContainer()->addChild(content);
    stepFrames(1);
    EXPECT_EQ(pixelAt({300, 450}), (Color4{255, 0, 0, 255}));
    EXPECT_EQ(pixelAt({300, 250}), (Color4{0, 0, 0, 255}));
    EXPECT_EQ(pixelAt({300, 650}), (Color4{0, 0, 0, 255}));
}

}  // namespace
}  // namespace widgets_test
