#pragma once
// AdMob on the desktop: a pretend network whose ads are a setting (--ads)
// and whose video is an `AdVideo` countdown. Ads load for a second of game
// time: at `init`, on `cache`, and after each video. A setting of "no ads"
// is seen at once. The app calls `tick` once for every frame it steps;
// callbacks are posted to the frame loop, in AdMob's order:
//   show              will present
//   watched to end    reward ("coins", 1), will dismiss, did dismiss
//   closed early      will dismiss, did dismiss
//   load finished     received, or failed to load ("No fill") without ads

#include <string>

#include "platform/services/AdMobRewarded.h"
#include "platform/services/AdVideo.h"

namespace platform {

class SimulatedAdMob : public AdMobRewarded {
  public:
    static constexpr double kLoadSeconds = 1.0;

    void setHasAds(bool hasAds) { hasAds_ = hasAds; }
    void tick(double seconds);
    // The player closes the video before its end (the overlay's close button).
    void closeEarly();
    AdVideoState videoState() const { return video_.state(); }

  private:
    void doInit() override { startLoading(); }
    bool doIsAvailable(const std::string& placement) override;
    void doShow(const std::string& placement) override;
    void doCache(const std::string&) override { startLoading(); }

    void startLoading();
    void dismiss();

    bool hasAds_ = false;
    bool loading_ = false;
    double loadRemaining_ = 0;
    AdVideo video_{"AdMob"};
};

}  // namespace platform
