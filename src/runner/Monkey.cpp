/*
 * Plays the game with random taps and drags, pauses and video choices. Each call of frame does one
 * thing: it sends the next queued touch, or else attends to a playing video, or else acts on the
 * screen on top. Gestures and button presses fill steps_, which then goes out one touch a frame.
 * Choices draw from one seeded generator through uniform, so adding or removing a draw changes all
 * that follow for the same seed.
 */
#include "runner/Monkey.h"

#include "achievements/AchivementList.h"
#include "achievements/AchivementPopup.h"
#include "gameplay/PlayArea.h"
#include "platform/nodes/MenuItem.h"
#include "platform/nodes/Sprite.h"
#include "platform/runtime/Director.h"
#include "platform/services/SimulatedAdMob.h"
#include "platform/services/SimulatedUnityAds.h"
#include "runner/HostViews.h"
#include "runner/NodeCentre.h"
#include "runner/ScreenOnTop.h"
#include "screens/GameOver.h"
#include "screens/HelpScreen.h"
#include "screens/MainScreen.h"
#include "screens/PauseScreen.h"
#include "screens/ShopScreen.h"
#include "screens/WatchVideo.h"

using namespace platform;

namespace {

constexpr int kTouchId = 7000;
// Frames between two gestures on a screen: a quick, restless player.
constexpr int kMinFramesBetweenGestures = 8;
constexpr int kMaxFramesBetweenGestures = 70;
constexpr int kDragPercent = 20;
constexpr int kDragSteps = 4;
// A video closed early is closed this many frames in (it lasts 180).
constexpr int kEarliestClose = 10;
constexpr int kLatestClose = 150;

}  // namespace

Monkey::Monkey(uint64_t seed, Host host) : host_(host), random_(seed) {}

// Both ends are included, so uniform(0, 1) is a coin toss and uniform(1, n) == 1 comes up once in
// n draws on average.
int Monkey::uniform(int low, int high) {
    return std::uniform_int_distribution<int>(low, high)(random_);
}

void Monkey::frame() {
    // Nothing new is decided until the queue is empty: a tap takes two frames, a drag six.
    if (!steps_.empty()) {
        Director& director = Director::instance();
        director.queueTouch(steps_.front().phase, kTouchId,
                            director.convertToUI(steps_.front().point));
        steps_.pop_front();
        return;
    }
    if (watchVideo()) return;
    if (Node* top = screenOnTop()) playScreen(*top);
}

// A playing video covers the game, as a full-screen ad does.
bool Monkey::watchVideo() {
    bool admob = host_.admob && host_.admob->videoState().playing;
    bool unity = host_.unity && host_.unity->videoState().playing;
    if (!admob && !unity) {
        if (inVideo_) {
            inVideo_ = false;
            // Counted once, in the first frame in which a video seen before no longer plays.
            int& count = videoIsAdMob_
                             ? (closedVideo_ ? outcomes_.admobClosed : outcomes_.admobWatched)
                             : (closedVideo_ ? outcomes_.unitySkipped : outcomes_.unityWatched);
            ++count;
        }
        return false;
    }
    if (!inVideo_) {
        inVideo_ = true;
        videoIsAdMob_ = admob;
        closedVideo_ = false;
        videoFrames_ = 0;
        // About half the videos are left to run. Their 0 never matches below, since videoFrames_
        // is at least 1 when compared.
        closeVideoAt_ = uniform(0, 1) ? uniform(kEarliestClose, kLatestClose) : 0;
    }
    if (++videoFrames_ == closeVideoAt_ && host_.views) {
        // If click returns false, the video is still counted as watched.
        closedVideo_ = host_.views->click(host_.views->videoCloseButton());
    }
    return true;
}

void Monkey::playScreen(Node& top) {
    std::string kind = screenKind(top);
    // A new screen can be given the address of a freed one, so the pointer alone could miss a
    // change.
    if (&top != shown_ || kind != shownKind_) {
        shown_ = &top;
        shownKind_ = kind;
        framesShown_ = 0;
        framesToNextGesture_ = uniform(kMinFramesBetweenGestures, kMaxFramesBetweenGestures);
        if (dynamic_cast<WatchVideo*>(&top)) chooseAds();
    }
    ++framesShown_;
    auto* run = dynamic_cast<PlayArea*>(&top);
    // A lapse belongs to one run and does not carry over to the next.
    if (!run) lapseLeft_ = 0;
    if (run) {
        if (lapseLeft_ > 0) --lapseLeft_;
        if (run->isHit) return;
        // Drawn only when no lapse is under way, so lapses do not extend each other.
        if (lapseLeft_ == 0 && uniform(1, kRunFramesPerLapse) == 1) lapseLeft_ = kLapseFrames;
        if (uniform(1, kRunFramesPerPause) == 1) {
            press(run->pauseButton);
            ++pauseTaps_;
        }
        return;
    }
    if (framesShown_ >= kFramesBeforeWayOut) {
        std::vector<Node*> buttons = waysOut(top);
        if (!buttons.empty()) {
            press(buttons[uniform(0, static_cast<int>(buttons.size()) - 1)]);
            ++wayOuts_;
        }
        // Set back, not cleared, so the next way out comes after kFramesBetweenWayOuts more
        // counted frames and not after the longer first wait.
        framesShown_ = kFramesBeforeWayOut - kFramesBetweenWayOuts;
        return;
    }
    if (--framesToNextGesture_ > 0) return;
    framesToNextGesture_ = uniform(kMinFramesBetweenGestures, kMaxFramesBetweenGestures);
    gesture();
}

void Monkey::gesture() {
    Size visible = Director::instance().visibleSize();
    auto randomPoint = [&] {
        // Whole points inside the visible area: a width of 768 gives 0 to 767.
        return Vec2{static_cast<float>(uniform(0, static_cast<int>(visible.width) - 1)),
                    static_cast<float>(uniform(0, static_cast<int>(visible.height) - 1))};
    };
    Vec2 from = randomPoint();
    // The host's views take the clicks that land on them, as in a window.
    if (host_.views && host_.views->click(from)) return;
    steps_.push_back({TouchPhase::Began, from});
    Vec2 to = from;
    if (uniform(1, 100) <= kDragPercent) {
        to = randomPoint();
        for (int step = 1; step <= kDragSteps; ++step) {
            // t runs 0.25, 0.5, 0.75, 1, so the last move already lies where the touch ends.
            float t = static_cast<float>(step) / kDragSteps;
            steps_.push_back({TouchPhase::Moved, from + (to - from) * t});
        }
    }
    steps_.push_back({TouchPhase::Ended, to});
    // Sends the first touch in this same frame. The steps must be queued before this call, or
    // frame would go on to choose again.
    frame();
}

void Monkey::press(Node* button) {
    if (!button) return;
    Vec2 point = centreInWorld(*button);
    steps_.push_back({TouchPhase::Began, point});
    steps_.push_back({TouchPhase::Ended, point});
    frame();
}

std::vector<Node*> Monkey::waysOut(Node& top) const {
    if (auto* menu = dynamic_cast<MainScreen*>(&top)) return {menu->playButton};
    if (auto* popup = dynamic_cast<AchivementPopup*>(&top)) return {popup->startButton};
    if (auto* help = dynamic_cast<HelpScreen*>(&top)) return {help->closeButton};
    if (auto* list = dynamic_cast<AchivementList*>(&top)) return {list->closeButton};
    if (auto* store = dynamic_cast<ShopScreen*>(&top)) {
        // No button is offered until contentLayer is set; the caller then presses nothing and
        // tries again later.
        if (store->contentLayer) return {store->closeButton};
        return {};
    }
    if (auto* pause = dynamic_cast<PauseScreen*>(&top)) {
        if (pause->panel) return {pause->resumeButton, pause->retryButton, pause->homeButton};
        return {};
    }
    if (auto* over = dynamic_cast<GameOver*>(&top)) return {over->retryButton, over->homeButton};
    if (auto* offer = dynamic_cast<WatchVideo*>(&top)) {
        return {offer->continueButton, offer->skipButton};
    }
    return {};
}

void Monkey::chooseAds() {
    // Both, AdMob alone, Unity Ads alone, or none (AdMob then fails to load).
    int which = uniform(0, 3);
    if (host_.admob) host_.admob->setHasAds(which == 0 || which == 1);
    if (host_.unity) host_.unity->setHasAds(which == 0 || which == 2);
}
