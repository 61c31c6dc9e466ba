#pragma once
// The soak's hands on every screen but the run itself: taps, now and then a
// short drag, at random points of whatever screen is up, the host's views
// included; during a run only, now and then, the pause button. The run is
// the autoplay's, which dodges so well that a run would last for hours: now
// and then the monkey holds its hands for a few seconds, and the run meets
// what comes, so hits, continue offers and game over come up too. A screen that stays up too long
// gets its way out pressed (close, play, start, resume, retry, home, continue or skip), so the soak
// never sticks. Each continue offer picks which ad networks have a video,
// and each video is watched to its end or closed early, so both answers of
// both networks come up. Every choice comes from its own generator, seeded,
// so that a soak can be run again frame for frame.

#include <cstdint>
#include <deque>
#include <random>
#include <string>
#include <vector>

#include "platform/nodes/Node.h"
#include "platform/runtime/Director.h"

class HostViews;
namespace platform {
class SimulatedAdMob;
class SimulatedUnityAds;
}  // namespace platform

class Monkey {
  public:
    // What the host shows over the game; any of them may be missing.
    struct Host {
        HostViews* views = nullptr;
        platform::SimulatedAdMob* admob = nullptr;
        platform::SimulatedUnityAds* unity = nullptr;
    };
    // Videos by how they ended.
    struct AdOutcomes {
        int admobWatched = 0;
        int admobClosed = 0;
        int unityWatched = 0;
        int unitySkipped = 0;
    };

    // A screen shown this long gets its way out pressed, and again as long
    // as it stays.
    static constexpr int kFramesBeforeWayOut = 600;
    static constexpr int kFramesBetweenWayOuts = 90;
    // A run is paused about once in this many of its frames, and the
    // autoplay held for kLapseFrames about once in kRunFramesPerLapse.
    static constexpr int kRunFramesPerPause = 2400;
    static constexpr int kRunFramesPerLapse = 1200;
    static constexpr int kLapseFrames = 300;

    Monkey(uint64_t seed, Host host);

    // Call once before each frame is stepped.
    void frame();

    // False while the monkey holds the autoplay's hands.
    bool letsAutoplayPlay() const { return lapseLeft_ == 0; }

    const AdOutcomes& adOutcomes() const { return outcomes_; }
    int pauseTaps() const { return pauseTaps_; }
    int wayOuts() const { return wayOuts_; }

  private:
    struct Step {
        platform::TouchPhase phase;
        platform::Vec2 point;  // design coordinates of the visible area
    };

    bool watchVideo();
    void playScreen(platform::Node& top);
    void gesture();
    void press(platform::Node* button);
    // The buttons that leave `top`, or none while it must be waited out.
    std::vector<platform::Node*> waysOut(platform::Node& top) const;
    void chooseAds();
    int uniform(int low, int high);

    Host host_;
    std::mt19937_64 random_;
    std::deque<Step> steps_;  // one touch phase a frame
    const platform::Node* shown_ = nullptr;
    std::string shownKind_;
    int framesShown_ = 0;
    int framesToNextGesture_ = 0;
    bool inVideo_ = false;
    bool videoIsAdMob_ = false;
    bool closedVideo_ = false;
    int videoFrames_ = 0;
    int closeVideoAt_ = 0;  // frames into the video; 0 watches it to the end
    AdOutcomes outcomes_;
    int lapseLeft_ = 0;
    int pauseTaps_ = 0;
    int wayOuts_ = 0;
};
