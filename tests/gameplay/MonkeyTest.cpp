// The monkey leaves the run to the autoplay: in a run the only thing it taps
// is the pause button, and now and then it holds the autoplay's hands.

#include <gtest/gtest.h>

#include "RunFixture.h"
#include "platform/nodes/MenuItem.h"
#include "platform/runtime/Director.h"
#include "runner/Monkey.h"
#include "runner/ScreenOnTop.h"
#include "screens/PauseScreen.h"

using namespace platform;

TEST_F(RunTest, InARunTheMonkeyTapsNothingButThePauseButton) {
    PlayArea& area = startRun();
    Director& director = Director::instance();
    int began = 0, beganOnPause = 0;
    director.setInputObserver([&](const InputEvent& input) {
        if (input.kind != InputEvent::Kind::Touch || input.phase != TouchPhase::Began ||
            screenOnTop() != &area) {
            return;
        }
        ++began;
        Vec2 point = director.convertToGL(input.viewPoint);
        Vec2 local = area.pauseButton->parent()->convertToNodeSpace(point);
        if (area.pauseButton->boundingBox().containsPoint(local)) ++beganOnPause;
    });
    Monkey monkey(kSeed, {});
    int pauses = 0, framesHeld = 0;
    for (int frame = 0; frame < 12000; ++frame) {
        monkey.frame();
        framesHeld += !monkey.letsAutoplayPlay();
        stepSafely(1);
        if (overlayShows(Shown::Pause)) {
            ++pauses;
            resumeFromOverlay();
        }
    }
    director.setInputObserver({});

    EXPECT_GT(pauses, 0);
    EXPECT_EQ(beganOnPause, began) << "touches in the run that were not the pause button";
    EXPECT_EQ(began, monkey.pauseTaps());
    // About one frame in four held: held often enough to be hit, never for good.
    EXPECT_GT(framesHeld, 12000 / Monkey::kRunFramesPerLapse * Monkey::kLapseFrames / 4);
    EXPECT_LT(framesHeld, 12000 / 2);
}
