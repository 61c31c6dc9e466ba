/*
 * Checks how the director maps window to design coordinates, runs queued work and frames, and
 * swaps scenes, then the clock and random helpers the game logic draws on. The director is a
 * single shared instance, so tests set the window or start a scene first and then move time by
 * hand with stepFrames, which makes tick counts exact. Calls such as post only queue work, and its
 * effect is visible after the next step.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/nodes/Scene.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Director.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Random.h"
#include "support/HeadlessTest.h"

using namespace platform;
using testing_support::HeadlessTest;

class DirectorTest : public HeadlessTest {};

// FixedWidth scales by width alone and lets the height follow: 1080 / 768 = 1.40625, and 1920 /
// 1.40625 = 1365.33 design units. ExactFit keeps the design size whatever the window's shape, as
// the 1920 by 1080 row shows.
TEST_F(DirectorTest, ResolutionPoliciesGiveTheVisibleArea) {
    struct Case {
        Size window, design;
        ResolutionPolicy policy;
        Size visible;
    } cases[] = {
        {{768, 1024}, {768, 1024}, ResolutionPolicy::ExactFit, {768, 1024}},
        {{1080, 1920}, {768, 1024}, ResolutionPolicy::FixedWidth, {768, 1365.3334f}},
        {{1920, 1080}, {1024, 768}, ResolutionPolicy::ExactFit, {1024, 768}},
        {{1536, 2048}, {768, 1024}, ResolutionPolicy::FixedWidth, {768, 1024}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.window.width << "x" << c.window.height);
        setWindow(c.window.width, c.window.height, c.policy, c.design);
        Director& director = Director::instance();
        EXPECT_NEAR(director.visibleSize().width, c.visible.width, 1e-2);
        EXPECT_NEAR(director.visibleSize().height, c.visible.height, 1e-2);
        // The window's corners map to the visible area's corners.
        Vec2 topLeft = director.convertToGL({0, 0});
        // Window points count y downwards from the top and GL points count it upwards from the
        // bottom, so the window's lower right corner becomes (visible width, 0).
        Vec2 bottomRight = director.convertToGL({c.window.width, c.window.height});
        EXPECT_NEAR(topLeft.x, 0, 1e-3);
        EXPECT_NEAR(topLeft.y, c.visible.height, 1e-2);
        EXPECT_NEAR(bottomRight.x, c.visible.width, 1e-2);
        EXPECT_NEAR(bottomRight.y, 0, 1e-3);
        Vec2 back = director.convertToUI(director.convertToGL({100, 200}));
        EXPECT_NEAR(back.x, 100, 1e-3);
        EXPECT_NEAR(back.y, 200, 1e-3);
    }
}

TEST_F(DirectorTest, ScenesAreAsLargeAsTheVisibleArea) {
    setWindow(1080, 1920, ResolutionPolicy::FixedWidth);
    auto scene = Scene::create();
    EXPECT_NEAR(scene->contentSize().height, 1365.333f, 1e-2);
}

// A callback posted during the pause must stay queued rather than be dropped: the single frame
// after resuming delivers it and ticks the timer once, with no catching up for the five held
// steps.
TEST_F(DirectorTest, FrameLoopPausedInTheBackgroundHoldsEverything) {
    Scene* scene = startScene();
    int ticks = 0;
    bool posted = false;
    scene->schedule([&](float) { ++ticks; }, 0, "tick");
    Director& director = Director::instance();
    uint64_t frames = director.frameCount();
    director.pauseFrameLoop();
    director.post([&] { posted = true; });
    stepFrames(5);
    EXPECT_EQ(ticks, 0);
    EXPECT_FALSE(posted);
    EXPECT_EQ(director.frameCount(), frames);
    director.resumeFrameLoop();
    stepFrames(1);
    EXPECT_TRUE(posted);
    EXPECT_EQ(ticks, 1);
}

TEST_F(DirectorTest, PostedCallbacksArriveInOrderWithTouches) {
    startScene();
    std::vector<int> order;
    Director& director = Director::instance();
    director.post([&] { order.push_back(1); });
    touchDown({1, 1});
    director.post([&] { order.push_back(2); });
    stepFrames(1);
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
}

TEST_F(DirectorTest, TheRunningSceneDoesNotReplaceItself) {
    Scene* scene = startScene();
    std::vector<std::string> logLines;
    setLogSink([&](const std::string& line) { logLines.push_back(line); });
    int ticks = 0;
    scene->schedule([&](float) { ++ticks; }, 0, "tick");
    auto child = Node::create();
    scene->addChild(child);
    Director::instance().replaceScene(Ref<Scene>(scene));
    stepFrames(2);
    // The sink writes to a local vector, so it is taken off before the checks and cannot outlive
    // that vector.
    setLogSink({});
    EXPECT_EQ(Director::instance().runningScene(), scene);
    // Two frames give two ticks, so the ignored request neither stopped the scene's timer nor
    // restarted it.
    EXPECT_EQ(ticks, 2);
    EXPECT_TRUE(child->isRunning());
    EXPECT_EQ(logLines,
              std::vector<std::string>{"replaceScene: that scene is already running; ignored"});
}

TEST(ClockTest, Rand48MatchesTheCLibrarySequence) {
    for (long seed : {0L, 1L, 1798000000L, -5L}) {
        ::srand48(seed);
        // Both generators get the same seed and are then drawn in lockstep, so the first differing
        // value stops the test. The negative seed covers sign handling.
        Clock::seedRand48(seed);
        for (int i = 0; i < 1000; ++i) ASSERT_EQ(Clock::rand48(), ::lrand48()) << seed;
    }
}

TEST(ClockTest, FixedClockAdvancesWithGameTime) {
    Clock::fix(1000.5);
    // The fraction is dropped, not rounded: 1000.5 reads as 1000, and half a second more gives
    // 1001.
    EXPECT_EQ(Clock::seconds(), 1000);
    Clock::advance(0.5);
    EXPECT_EQ(Clock::seconds(), 1001);
    Clock::unfix();
    EXPECT_GT(Clock::seconds(), 1700000000);
}

TEST(RandomTest, SameSeedSameDrawsAndBoundsHold) {
    Random::seed(42);
    std::vector<int> first;
    // Both bounds are inclusive, so 200 draws from 1 to 2 must contain each value and nothing
    // else. The fixed seed keeps this from failing by chance.
    for (int i = 0; i < 200; ++i) first.push_back(Random::randomInt(1, 2));
    Random::seed(42);
    for (int i = 0; i < 200; ++i) ASSERT_EQ(Random::randomInt(1, 2), first[i]);
    EXPECT_NE(std::count(first.begin(), first.end(), 1), 0);
    EXPECT_NE(std::count(first.begin(), first.end(), 2), 0);
    EXPECT_EQ(std::count_if(first.begin(), first.end(), [](int v) { return v < 1 || v > 2; }), 0);
}
