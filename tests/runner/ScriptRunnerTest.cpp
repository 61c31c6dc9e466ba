// The script runner on a host that only counts frames: a script run whole
// and the same script advanced one frame at a time step the same frames and
// deliver the same touches in the same frames, and both stop at a quit or a
// failure with the same status.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/runtime/Director.h"
#include "runner/Journal.h"
#include "runner/ScriptRunner.h"
#include "support/HeadlessTest.h"

using platform::Director;
using platform::TouchPhase;

namespace {

// Sends each frame the runner asks for straight to the Director, so the tests can measure a run by
// the Director's frame count alone. The ad calls do nothing.
class FrameCountingHost : public RunnerHost {
  public:
    void stepFrame() override { Director::instance().stepFrame(); }
    // Refusing every screenshot is what makes the "a failing command" case fail with
    // kCommandFailed at its second line.
    bool screenshot(const std::string&) override { return false; }
    void setAds(const std::string&) override {}
    void answerAdMob(const std::string&) override {}
    void finishUnityAd(const std::string&, bool) override {}
    Journal& journal() override { return journal_; }

  private:
    Journal journal_;
};

// What a run did: each touch with the frame it reached the game in (counted
// from the run's start), the frames stepped, the exit status and message.
struct Trace {
    // Entries have the form "frame:phase", built by touchAt, so two runs can be compared as plain
    // lists.
    std::vector<std::string> touches;
    uint64_t frames = 0;
    int status = 0;
    std::string message;
    // Counted only by runFrameByFrame. A whole run leaves it at 0.
    int advances = 0;
};

class ScriptRunnerTest : public testing_support::HeadlessTest {
  protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        startScene();
    }

    // Call it just before the run starts, since the frame count at this moment becomes frame 0 of
    // the trace. The observer keeps a reference to the caller's trace, so it must be replaced or
    // removed before touches are delivered after that run has returned.
    static void observeTouches(Trace& trace) {
        uint64_t first = Director::instance().frameCount();
        Director::instance().setInputObserver([&trace, first](const platform::InputEvent& input) {
            trace.touches.push_back(
                touchAt(Director::instance().frameCount() - first, input.phase));
        });
    }

    static std::string touchAt(uint64_t frame, TouchPhase phase) {
        return std::to_string(frame) + ":" + std::to_string(int(phase));
    }

    void TearDown() override {
        // The observer refers to a trace that is gone by now, so it is removed before the base
        // class tears the rest down.
        Director::instance().setInputObserver({});
        HeadlessTest::TearDown();
    }

    Trace runWhole(const std::string& source) {
        Trace trace;
        observeTouches(trace);
        uint64_t first = Director::instance().frameCount();
        ScriptRunner runner(host_);
        trace.status = runner.run(parse(source), trace.message);
        trace.frames = Director::instance().frameCount() - first;
        return trace;
    }

    // Drives the same script through start and advance. advance returns true when it stepped a
    // frame and false once the script has ended, and the loop checks that answer against the
    // Director's own count.
    Trace runFrameByFrame(const std::string& source) {
        Trace trace;
        observeTouches(trace);
        uint64_t first = Director::instance().frameCount();
        ScriptRunner runner(host_);
        runner.start(parse(source));
        while (true) {
            uint64_t before = Director::instance().frameCount();
            bool stepped = runner.advance();
            EXPECT_EQ(Director::instance().frameCount() - before, stepped ? 1u : 0u)
                << "one advance, one frame";
            if (!stepped) break;
            ++trace.advances;
        }
        // The frame total is taken after this extra call, so a frame stepped by it would also show
        // up in trace.frames.
        EXPECT_FALSE(runner.advance()) << "an ended script stays ended";
        trace.frames = Director::instance().frameCount() - first;
        trace.status = runner.status();
        trace.message = runner.message();
        return trace;
    }

    static std::vector<ScriptCommand> parse(const std::string& source) {
        ScriptParseResult parsed = parseScript(source);
        // A function that returns a value cannot use ASSERT_EQ, so a parse error is recorded here
        // and the run still goes on.
        EXPECT_EQ(parsed.errorLine, 0) << parsed.error;
        return parsed.commands;
    }

    FrameCountingHost host_;
};

}  // namespace

// The frame counts follow from the commands. In the first case 2 frames, 2 for the tap (press and
// release), one each for down, move and up, and 1 more make 8. The until that times out takes 1 +
// 4 = 5 and the "frames 9" after it is not reached. An until already satisfied costs nothing,
// which leaves the 2 of the tap.
TEST_F(ScriptRunnerTest, FrameByFrameStepsWhatTheWholeRunSteps) {
    struct Case {
        const char* name;
        const char* source;
        uint64_t frames;
        int status;
        const char* message;
    } cases[] = {
        {"touches between frames", "frames 2\ntap 10 20\ndown 1 2\nmove 3 4\nup 5 6\nframes 1\n", 8,
         ScriptRunner::kOk, ""},
        {"a quit ends it", "frames 1\nquit\nframes 5\n", 1, ScriptRunner::kOk, ""},
        {"instant commands only", "background\nforeground\n", 0, ScriptRunner::kOk, ""},
        {"until a type that never comes", "frames 1\nuntil PlayArea 4\nframes 9\n", 5,
         ScriptRunner::kUntilTimedOut, "script line 2: no PlayArea in the running scene after 4"},
        {"until a type already there", "until Scene 4\ntap 1 1\n", 2, ScriptRunner::kOk, ""},
        {"a failing command", "frames 3\nscreenshot shot.png\nframes 9\n", 3,
         ScriptRunner::kCommandFailed, "script line 2: cannot write the screenshot shot.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both runs use the same scene and host one after the other. Their traces still compare
        // because each counts frames from its own start.
        Trace whole = runWhole(c.source);
        Trace stepped = runFrameByFrame(c.source);
        EXPECT_EQ(whole.frames, c.frames);
        EXPECT_EQ(stepped.frames, c.frames);
        EXPECT_EQ(stepped.advances, int(c.frames));
        EXPECT_EQ(whole.status, c.status);
        EXPECT_EQ(stepped.status, c.status);
        // rfind with position 0 can match only at the start, so the expected text is a prefix and
        // the real message may go on after it.
        EXPECT_EQ(whole.message.rfind(c.message, 0), 0u) << whole.message;
        EXPECT_EQ(stepped.message, whole.message);
        EXPECT_EQ(stepped.touches, whole.touches);
    }
}

TEST_F(ScriptRunnerTest, TouchesReachTheGameInTheFramesTheyAreQueuedFor) {
    // The first touch after two plain frames lands in frame 3, not 2, because the count already
    // includes the frame being stepped when the observer is called.
    Trace trace = runFrameByFrame("frames 2\ntap 10 20\ndown 1 2\nmove 3 4\nup 5 6\n");
    EXPECT_EQ(trace.touches, (std::vector<std::string>{
                                 touchAt(3, TouchPhase::Began), touchAt(4, TouchPhase::Ended),
                                 touchAt(5, TouchPhase::Began), touchAt(6, TouchPhase::Moved),
                                 touchAt(7, TouchPhase::Ended)}));
}
