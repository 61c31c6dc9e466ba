/*
 * Taps one button at a time by queueing touches with the Director. A tap spans two calls of frame:
 * the first queues the press and stores its point, the next queues the release and does nothing
 * else.
 */
#include "runner/MenuAutoplay.h"

#include "achievements/AchivementPopup.h"
#include "gameplay/PlayArea.h"
#include "platform/nodes/Sprite.h"
#include "platform/runtime/Director.h"
#include "runner/NodeCentre.h"
#include "runner/ScreenOnTop.h"
#include "screens/GameOver.h"
#include "screens/MainScreen.h"
#include "screens/WatchVideo.h"

using namespace platform;

namespace {

constexpr int kFramesBeforeTap = 45;
// A continue offer whose video does not come is skipped after this long.
constexpr int kFramesBeforeSkip = 600;
}  // namespace

Node* MenuAutoplay::buttonToPress(Node* top, int framesShown) const {
    if (!top || framesShown < kFramesBeforeTap) return nullptr;
    if (auto* popup = dynamic_cast<AchivementPopup*>(top)) return popup->startButton;
    if (auto* menu = dynamic_cast<MainScreen*>(top)) return menu->playButton;
    if (auto* over = dynamic_cast<GameOver*>(top)) return over->retryButton;
    if (auto* offer = dynamic_cast<WatchVideo*>(top)) {
        // The count restarts after a tap, so a second try at skipping waits the full 600 frames
        // again.
        return framesShown >= kFramesBeforeSkip ? offer->skipButton : nullptr;
    }
    return nullptr;
}

void MenuAutoplay::frame() {
    Director& director = Director::instance();
    if (touchDown_) {
        // Released at the stored point, so the tap ends where it began even if the button has
        // moved or its screen is gone.
        director.queueTouch(TouchPhase::Ended, 2, *touchDown_);
        touchDown_.reset();
        return;
    }
    Node* top = screenOnTop();
    if (top != shown_) {
        shown_ = top;
        framesShown_ = 0;
    }
    ++framesShown_;
    Node* button = buttonToPress(top, framesShown_);
    // The count keeps running here, so a hidden button is pressed as soon as it shows.
    if (!button || !button->isVisible() || !button->isRunning()) return;
    Vec2 point = director.convertToUI(centreInWorld(*button));
    director.queueTouch(TouchPhase::Began, 2, point);
    touchDown_ = point;
    // Give the screen time to react before pressing anything again.
    framesShown_ = 0;
}
