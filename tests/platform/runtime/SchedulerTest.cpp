/*
 * Pins down on which frame timers and updates fire, with frames stepped one at a time at 1/60
 * second each. The fixture puts one node in a running scene, and callbacks made by recorder write
 * the current frame number into firings, so a test compares whole firing histories instead of mere
 * counts. Tests that start over within one body must clear firings, and frame too if they count
 * from 1 again.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/runtime/Director.h"
#include "support/HeadlessTest.h"

using namespace platform;
using testing_support::HeadlessTest;

class SchedulerTest : public HeadlessTest {
  protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        scene = startScene();
        node = Node::create();
        scene->addChild(node);
    }
    // Frame numbers (counted from the frame after scheduling) of each firing.
    std::vector<int> firings;
    int frame = 0;
    void stepCounting(int frames) {
        for (int i = 0; i < frames; ++i) {
            // Counted before the step, so a callback that fires during the step records the number
            // of its own frame, starting at 1.
            ++frame;
            stepFrames(1);
        }
    }
    auto recorder() {
        return [this](float) { firings.push_back(frame); };
    }
    Scene* scene = nullptr;
    Ref<Node> node;
};

// A delay of 0.3 seconds is 18 frames of 1/60, and a delay of zero still waits for the next frame.
// The 30 extra frames show that the timer does not fire twice.
TEST_F(SchedulerTest, OneShotTimerFiresAtTheFrameItsDelayEnds) {
    struct Case {
        float delay;
        int frame;
    } cases[] = {{0.0f, 1}, {0.1f, 6}, {0.3f, 18}, {2.6f, 156}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.delay);
        firings.clear();
        frame = 0;
        node->scheduleOnce(recorder(), c.delay, "once");
        stepCounting(c.frame + 30);
        EXPECT_EQ(firings, std::vector<int>{c.frame});
        EXPECT_FALSE(node->isScheduled("once"));
    }
}

TEST_F(SchedulerTest, RepeatingTimerKeepsItsRhythmAndRepeatCount) {
    // The arguments are interval, repeats after the first firing, delay and key: 0.1 seconds is 6
    // frames, 0.05 is 3, and 2 repeats make three firings.
    node->schedule(recorder(), 0.05f, 2, 0.1f, "rhythm");
    stepCounting(60);
    // First after the delay, then every 3 frames, three firings in all.
    EXPECT_EQ(firings, (std::vector<int>{6, 9, 12}));
}

TEST_F(SchedulerTest, SchedulingAPendingKeyReplacesIt) {
    int first = 0, second = 0;
    node->scheduleOnce([&](float) { ++first; }, 0.5f, "openNextScreen");
    stepFrames(10);
    // The first timer was due at frame 30. Its replacement starts a full delay at frame 10 and
    // fires at frame 40, within the 50 frames stepped.
    node->scheduleOnce([&](float) { ++second; }, 0.5f, "openNextScreen");
    stepFrames(40);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);

    node->scheduleOnce([&](float) { ++first; }, 0.2f, "gone");
    node->unschedule("gone");
    stepFrames(20);
    EXPECT_EQ(first, 0);
}

TEST_F(SchedulerTest, PauseKeepsATimersRemainingTime) {
    node->scheduleOnce(recorder(), 1.0f, "StopToApplyBooster1");
    stepCounting(20);
    node->pause();
    stepCounting(100);
    EXPECT_TRUE(firings.empty());
    node->resume();
    stepCounting(60);
    // 20 frames ran before the pause, the other 40 after it.
    EXPECT_EQ(firings, std::vector<int>{160});
}

// Pausing acts on the timers present at that moment and is not a lasting state of the node that
// later timers inherit.
TEST_F(SchedulerTest, PauseFreezesOnlyWhatTheNodeHadThen) {
    node->schedule(recorder(), 0, "before");
    node->pause();
    node->scheduleOnce([this](float) { firings.push_back(-1); }, 0, "after");
    stepCounting(3);
    EXPECT_EQ(firings, std::vector<int>{-1}) << "a timer started while paused runs";
    firings.clear();
    node->resume();
    node->resume();  // resuming a running node changes nothing
    stepCounting(2);
    EXPECT_EQ(firings, (std::vector<int>{4, 5}));
}

// A parent's pause does not spread to a child added afterwards.
TEST_F(SchedulerTest, NodeAddedToAPausedParentRuns) {
    node->pause();
    auto child = Node::create();
    node->addChild(child);
    child->schedule(recorder(), 0, "tick");
    stepCounting(2);
    EXPECT_EQ(firings.size(), 2u);
}

TEST_F(SchedulerTest, UpdatesRunBeforeTimersInSchedulingOrder) {
    struct Updater : Node {
        std::vector<std::string>* log;
        std::string name;
        Updater(std::vector<std::string>* l, std::string n) : log(l), name(std::move(n)) {}
        void update(float dt) override {
            EXPECT_FLOAT_EQ(dt, 1.0f / 60.0f);
            log->push_back(name);
        }
    };
    std::vector<std::string> log;
    auto b = make<Updater>(&log, "b");
    auto a = make<Updater>(&log, "a");
    // Added in the opposite order to scheduling, so the expected "b" before "a" can only come from
    // the scheduling order.
    scene->addChild(a);
    scene->addChild(b);
    b->scheduleUpdate();
    a->scheduleUpdate();
    a->scheduleOnce([&](float) { log.push_back("timer"); }, 0, "t");
    stepFrames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"b", "a", "timer"}));
}

TEST_F(SchedulerTest, CallbacksMayRescheduleAndRemoveTheirOwnNode) {
    int fired = 0;
    node->scheduleOnce(
        [&](float) {
            ++fired;
            // The key is reused while its own timer is firing, so finishing the old timer must not
            // erase the new one. They fire at frames 1 and 7.
            node->scheduleOnce([&](float) { ++fired; }, 0.1f, "again");
        },
        0, "again");
    stepFrames(10);
    EXPECT_EQ(fired, 2);

    Node* raw = node.get();
    // Leaves the scene to keep the node alive, so the removal can destroy it while its own
    // callback runs.
    node.reset();
    raw->scheduleOnce([raw](float) { raw->removeFromParent(); }, 0, "leave");
    stepFrames(2);
    EXPECT_EQ(scene->childrenCount(), 0u);
}
