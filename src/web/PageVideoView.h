#pragma once
// The simulated video networks' videos in the page: while one plays, the
// page shows its network and its countdown over the game, with a close
// button that ends it early, as the desktop draws them over its window.
// The networks answer with the same callbacks as on the desktop.

#include <string>

namespace platform {
class SimulatedAdMob;
class SimulatedUnityAds;
}  // namespace platform

class PageVideoView {
  public:
    PageVideoView(platform::SimulatedAdMob& admob, platform::SimulatedUnityAds& unity)
        : admob_(admob), unity_(unity) {}

    // Brings the page's view up to date; once per frame.
    void update();
    // The page's close button.
    void closeEarly();

  private:
    platform::SimulatedAdMob& admob_;
    platform::SimulatedUnityAds& unity_;
    std::string shownNetwork_;
    int shownSeconds_ = -1;
};
