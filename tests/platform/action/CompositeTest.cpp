/*
 * Checks how sequences, spawns, repeats and easings run their children: in which frame each one
 * starts and ends, how unused time is passed on, and how stopping, cloning and reversing reach
 * them. Most tests hand one action to an ActionDriver, which steps it by a sixtieth of a second,
 * while a few call step directly to see the time it returns. Callbacks and probes write to the
 * fixture's log, whose order and frame numbers are then compared with the expected ones.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "ActionDriver.h"
#include "platform/action/Blink.h"
#include "platform/action/DelayTime.h"
#include "platform/action/Ease.h"
#include "platform/action/Instant.h"
#include "platform/action/Move.h"
#include "platform/action/Repeat.h"
#include "platform/action/Rotate.h"
#include "platform/action/Scale.h"
#include "platform/action/Sequence.h"
#include "platform/action/Spawn.h"
#include "support/HeadlessTest.h"

using namespace platform;
using action_testing::ActionDriver;
using action_testing::kFrame;
using testing_support::HeadlessTest;

class CompositeTest : public HeadlessTest {
  protected:
    // A callback that notes the frame it ran in and the node's x there.
    Ref<CallFunc> note(const std::string& name) {
        return CallFunc::create([this, name] {
            log.push_back(name + "@" + std::to_string(driverFrame()));
            xAtCall.push_back(node->position().x);
        });
    }
    // Zero before the first drive. The driver counts a frame before it steps the action, so a
    // callback in the first step reads 1.
    int driverFrame() const { return driver ? driver->frame() : 0; }
    // Starts the action at once, so the node must already be in its starting state. The previous
    // driver is dropped without stopping its action.
    ActionDriver& drive(Ref<Action> action) {
        driver = std::make_unique<ActionDriver>(std::move(action), node.get());
        return *driver;
    }

    Ref<Node> node = Node::create();
    std::unique_ptr<ActionDriver> driver;
    std::vector<std::string> log;
    std::vector<float> xAtCall;
};

TEST_F(CompositeTest, CallbackAfterAMoveRunsInTheFrameTheMoveEnds) {
    struct Case {
        double duration;
        // The frame is the duration times 60, rounded up and at least 1: 0.21 s is 12.6 frames, so
        // the callback runs in frame 13, and a move without length still needs the first step.
        int frame;
    } cases[] = {{0.1, 6}, {0.05, 3}, {0.3, 18}, {0.21, 13}, {0.0, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.duration);
        log.clear();
        xAtCall.clear();
        node->setPosition(0, 0);
        drive(Sequence::create(MoveBy::create(c.duration, {100, 0}), note("done"))).stepFrames(100);
        EXPECT_EQ(log, std::vector<std::string>{"done@" + std::to_string(c.frame)});
        EXPECT_EQ(xAtCall, std::vector<float>{100});
        EXPECT_EQ(driver->frame(), c.frame);
    }
}

TEST_F(CompositeTest, InstantChildrenAfterAFinishedChildRunInTheSameStep) {
    node->setVisible(false);
    drive(Sequence::create(note("first"), MoveBy::create(0.1, {10, 0}), note("a"), Show::create(),
                           note("b"), DelayTime::create(0), note("c"), DelayTime::create(0.05),
                           note("d")))
        .stepUntilDone();
    // The move ends in frame 6. Callbacks, Show and the zero delay use no time, so a, b and c
    // share that frame; the 0.05 s delay adds three frames, which puts d in 9.
    EXPECT_EQ(log, (std::vector<std::string>{"first@1", "a@6", "b@6", "c@6", "d@9"}));
    EXPECT_TRUE(node->isVisible());
}

TEST_F(CompositeTest, FinishedChildHandsItsLeftoverTimeToTheNext) {
    auto sequence = Sequence::create(DelayTime::create(0.25), MoveBy::create(1, {100, 0}));
    sequence->startWithTarget(node.get());
    // Of the 0.5 s the delay uses 0.25 and the move the rest, a quarter of its way. Nothing is
    // left over, so step returns 0.
    EXPECT_EQ(sequence->step(0.5), 0);
    EXPECT_FLOAT_EQ(node->position().x, 25);
    // The move needs 0.75 s more, so 0.25 of this 1.0 s comes back unused.
    EXPECT_NEAR(sequence->step(1.0), 0.25, 1e-9);
    EXPECT_TRUE(sequence->isDone());
    EXPECT_EQ(node->position().x, 100);
}

TEST_F(CompositeTest, RepeatedMoveKeepsItsExactSpeed) {
    // 0.21 s is not a whole number of frames; dropping the leftover at each
    // restart would slow the scroll down by a fraction of a frame per run.
    auto forever = RepeatForever::create(MoveBy::create(0.21, {0, -120}));
    drive(forever);
    // The checkpoints rise, as only the difference to the current frame is stepped. Frame 13 is
    // the first one after a restart, which falls at 12.6 frames.
    for (int checkpoint : {1, 13, 63, 997, 5000, 10000}) {
        driver->stepFrames(checkpoint - driver->frame());
        SCOPED_TRACE(checkpoint);
        double expected = -120.0 * (checkpoint * kFrame) / 0.21;
        // At frame 10000 y is about -95238, where neighbouring floats lie some 0.008 apart, so the
        // tolerance has to leave room for rounding.
        EXPECT_NEAR(node->position().y, expected, 0.05);
    }
    EXPECT_FALSE(driver->finished());
}

TEST_F(CompositeTest, RepeatForeverSequenceKeepsItsPhaseOverTenThousandFrames) {
    int runs = 0;
    drive(RepeatForever::create(Sequence::create(MoveBy::create(0.1, {30, 0}),
                                                 MoveBy::create(0.11, {0, -120}),
                                                 CallFunc::create([&] { ++runs; }))));
    for (int checkpoint : {7, 50, 777, 3001, 9999, 10000}) {
        driver->stepFrames(checkpoint - driver->frame());
        SCOPED_TRACE(checkpoint);
        double time = checkpoint * kFrame;
        // The small addend keeps a time that falls on a full cycle from being floored to one cycle
        // less by rounding.
        double cycles = std::floor(time / 0.21 + 1e-9);
        double phase = time - cycles * 0.21;
        // Within a cycle x moves during the first 0.1 s and y during the other 0.11 s. At frame
        // 50, 0.8333 s is three cycles plus 0.2033 s: x has finished its fourth move at 120, and y
        // is at -120 * (3 + 0.1033 / 0.11), about -472.7.
        double x = 30 * (cycles + std::min(phase / 0.1, 1.0));
        double y = -120 * (cycles + std::max(0.0, (phase - 0.1) / 0.11));
        EXPECT_NEAR(node->position().x, x, 0.02);
        EXPECT_NEAR(node->position().y, y, 0.05);
        // The callback is the last child, so it has run once for each completed cycle.
        EXPECT_EQ(runs, static_cast<int>(cycles));
    }
}

TEST_F(CompositeTest, RepeatRunsItsCountAndEndsExactly) {
    drive(Sequence::create(Repeat::create(MoveBy::create(0.21, {0, -120}), 5), note("after")))
        .stepUntilDone();
    // 5 x 0.21 s is exactly 63 frames.
    EXPECT_EQ(log, std::vector<std::string>{"after@63"});
    EXPECT_EQ(node->position().y, -600);
}

TEST_F(CompositeTest, RepeatsOfAChildWithoutDurationRunItOncePerStep) {
    int calls = 0;
    auto count = [&] { ++calls; };
    // A callback uses up no time, so repeating it for as long as time is left would never end. One
    // run per step bounds it: five steps, five calls.
    drive(RepeatForever::create(CallFunc::create(count))).stepFrames(5);
    EXPECT_EQ(calls, 5);

    calls = 0;
    // The whole sequence has no duration either, so its three runs take three frames.
    drive(Repeat::create(Sequence::create(CallFunc::create(count), DelayTime::create(0)), 3))
        .stepUntilDone();
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(driver->frame(), 3);
}

TEST_F(CompositeTest, RepeatOfZeroTimesDoesNothing) {
    int calls = 0;
    drive(Repeat::create(CallFunc::create([&] { ++calls; }), 0)).stepUntilDone();
    EXPECT_EQ(calls, 0);
    // The driver asks isDone only after a step, so even an action with nothing to do counts one
    // frame.
    EXPECT_EQ(driver->frame(), 1);
}

TEST_F(CompositeTest, SpawnLastsAsLongAsItsLongestChild) {
    node->setPosition(0, 0);
    auto spawn = Spawn::create(MoveBy::create(0.1, {10, 0}), MoveBy::create(0.2, {0, 10}),
                               ScaleTo::create(0.15, 2), note("instant"));
    EXPECT_DOUBLE_EQ(spawn->duration(), 0.2);
    drive(Sequence::create(spawn, note("after"))).stepUntilDone();
    EXPECT_EQ(log, (std::vector<std::string>{"instant@1", "after@12"}));
    // Both moves change the position of the same node in the same frames, so each must add its own
    // share instead of overwriting the other's.
    EXPECT_EQ(node->position(), Vec2(10, 10));
    EXPECT_EQ(node->scale(), 2.0f);
}

TEST_F(CompositeTest, SpawnHandsOnTheLeftoverOfItsLastChild) {
    auto spawn = Spawn::create(DelayTime::create(0.05), DelayTime::create(0.1));
    spawn->startWithTarget(node.get());
    // Only the time beyond the longest child is left over: 0.25 - 0.1 is 0.15. The 0.2 s that the
    // shorter delay leaves is not what is handed on.
    EXPECT_NEAR(spawn->step(0.25), 0.15, 1e-9);
    EXPECT_TRUE(spawn->isDone());
}

TEST_F(CompositeTest, StoppingACompositeStopsItsRunningChild) {
    struct Case {
        const char* name;
        std::function<Ref<Action>(Ref<Blink>)> wrap;
    } cases[] = {
        {"sequence", [](Ref<Blink> b) { return Sequence::create(DelayTime::create(0.05), b); }},
        {"spawn",
         [](Ref<Blink> b) {
             return Spawn::create(MoveBy::create(2, {1, 0}), b);
         }},
        {"repeat", [](Ref<Blink> b) { return Repeat::create(b, 3); }},
        {"repeat forever", [](Ref<Blink> b) { return RepeatForever::create(b); }},
        {"easing", [](Ref<Blink> b) { return EaseSineOut::create(b); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        node->setVisible(true);
        // Two blinks a second: hidden for the first quarter of a second.
        drive(c.wrap(Blink::create(1, 2)));
        // Six frames are 0.1 s. In the sequence the delay takes half of that and the blink has run
        // for 0.05 s; the sine easing has brought it to about 0.156. In each case the blink is
        // still within its first, hidden quarter.
        driver->stepFrames(6);
        ASSERT_FALSE(node->isVisible());
        driver->stop();
        // The blink makes the node visible again when it is stopped, which shows that the stop
        // reached the child through the composite.
        EXPECT_TRUE(node->isVisible());
        EXPECT_EQ(driver->action().target(), nullptr);
    }
}

namespace {

// Records when it is started and stopped.
class Probe final : public IntervalAction {
  public:
    Probe(std::string name, double duration, std::vector<std::string>& log)
        : IntervalAction(duration), name_(std::move(name)), log_(log) {}
    void startWithTarget(Node* target) override {
        IntervalAction::startWithTarget(target);
        log_.push_back("start " + name_);
    }
    void update(float) override {}
    void stop() override {
        log_.push_back("stop " + name_);
        IntervalAction::stop();
    }
    Ref<Action> clone() const override { return make<Probe>(name_, duration(), log_); }

  private:
    std::string name_;
    // A reference to the test's own log, shared with clones, so the log must outlive the use of
    // each probe.
    std::vector<std::string>& log_;
};

}  // namespace

TEST_F(CompositeTest, EveryChildIsStoppedExactlyOnceWhenItEnds) {
    auto probe = [this](const char* name, double duration) {
        return make<Probe>(name, duration, log);
    };
    drive(Sequence::create(probe("a", 0.05), Spawn::create(probe("b", 0.05), probe("c", 0.1)),
                           Repeat::create(probe("d", 0.05), 2)))
        .stepUntilDone();
    // b ends three frames before c and is stopped then, not together with the spawn. The repeat
    // starts and stops d anew for each of its two runs.
    EXPECT_EQ(log, (std::vector<std::string>{"start a", "stop a", "start b", "start c", "stop b",
                                             "stop c", "start d", "stop d", "start d", "stop d"}));

    log.clear();
    drive(Sequence::create(probe("a", 0.05), Spawn::create(probe("b", 0.05), probe("c", 0.1))));
    // a ends in frame 3, so after five frames b and c are two frames into their time. The stop
    // must reach both of them, but not a, which has already had its own.
    driver->stepFrames(5);
    driver->stop();
    EXPECT_EQ(log, (std::vector<std::string>{"start a", "stop a", "start b", "start c", "stop b",
                                             "stop c"}));
}

TEST_F(CompositeTest, ClonesRunIndependentlyOfTheOriginal) {
    auto original = RepeatForever::create(
        Sequence::create(MoveBy::create(0.1, {10, 0}), RotateBy::create(0.1, 90)));
    auto other = Node::create();
    ActionDriver first(original, node.get());
    // Nine frames are 0.15 s: the move is complete and the rotation half done, at 45 degrees.
    first.stepFrames(9);
    ActionDriver second(original->clone(), other.get());
    second.stepFrames(9);
    // The original was mid-way into its second child when the clone began.
    EXPECT_EQ(other->position(), node->position());
    EXPECT_EQ(other->rotation(), node->rotation());
    // Three more frames bring only the original to the end of its rotation. The copy staying at 45
    // shows that the two share no progress.
    first.stepFrames(3);
    EXPECT_EQ(node->position().x, 10);
    EXPECT_EQ(node->rotation(), 90);
    EXPECT_NEAR(other->rotation(), 45, 1e-3);
}

TEST_F(CompositeTest, SequenceReversePlaysTheReversedChildrenBackwards) {
    node->setPosition(0, 0);
    auto sequence = Sequence::create(MoveBy::create(0.1, {10, 0}), MoveBy::create(0.2, {0, 20}));
    Ref<FiniteTimeAction> back = sequence->reverse();
    ASSERT_TRUE(back);
    drive(sequence).stepUntilDone();
    // Twelve frames are the 0.2 s of the y move. The reversed moves are relative, so they begin
    // where the forward run has left the node.
    drive(back).stepFrames(12);
    // The y move comes back first.
    EXPECT_EQ(node->position(), Vec2(10, 0));
    driver->stepUntilDone();
    EXPECT_EQ(node->position(), Vec2(0, 0));
}

TEST_F(CompositeTest, SpawnReverseEndsAllChildrenTogether) {
    node->setPosition(0, 0);
    auto spawn = Spawn::create(MoveBy::create(0.1, {10, 0}), MoveBy::create(0.2, {0, 20}));
    Ref<FiniteTimeAction> back = spawn->reverse();
    ASSERT_TRUE(back);
    // The wait put in front of the shorter child does not lengthen the whole: 0.1 s of waiting and
    // 0.1 s of moving fill the same 0.2 s.
    EXPECT_DOUBLE_EQ(back->duration(), 0.2);
    drive(spawn).stepUntilDone();
    drive(back).stepFrames(6);
    // The shorter child waits so that, reversed, it still ends last.
    EXPECT_EQ(node->position().x, 10);
    EXPECT_NEAR(node->position().y, 10, 1e-4);
    driver->stepUntilDone();
    EXPECT_EQ(driver->frame(), 12);
    EXPECT_EQ(node->position(), Vec2(0, 0));
}

TEST_F(CompositeTest, CompositesReverseOnlyWhenAllChildrenDo) {
    auto move = MoveBy::create(1, {1, 0});
    auto call = CallFunc::create([] {});
    // A callback has no reverse, so the composite returns an empty reference instead of a reverse
    // that lacks a child. Through the nested repeat below, the same refusal passes up two levels.
    EXPECT_FALSE(Sequence::create(move, call)->reverse());
    EXPECT_FALSE(Spawn::create(move, call)->reverse());
    EXPECT_FALSE(Repeat::create(Sequence::create(move, call), 2)->reverse());
    EXPECT_TRUE(Repeat::create(move, 2)->reverse());
}

TEST_F(CompositeTest, NullActionsAreLeftOutOrRefused) {
    Ref<MoveBy> none;
    auto sequence = Sequence::create(none, MoveBy::create(0.5, {1, 0}), none);
    // Null children are dropped when the sequence is built, so neither the count nor the duration
    // includes them.
    EXPECT_EQ(sequence->actions().size(), 1u);
    EXPECT_DOUBLE_EQ(sequence->duration(), 0.5);
    EXPECT_EQ(Spawn::create(none, none)->actions().size(), 0u);
    // Repeats and easings wrap a single child and have nothing to run without it, so create
    // returns an empty reference.
    EXPECT_FALSE(Repeat::create(none, 3));
    EXPECT_FALSE(RepeatForever::create(none));
    EXPECT_FALSE(EaseBackOut::create(none));

    drive(Sequence::create(std::vector<Ref<FiniteTimeAction>>{})).stepFrames(3);
    EXPECT_TRUE(driver->finished());
    // An empty sequence is done after its first step; the driver then ignores the other two frames
    // asked for.
    EXPECT_EQ(driver->frame(), 1);
}
