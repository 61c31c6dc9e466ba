#pragma once
// Unity Ads on the desktop: a pretend network whose ads are a setting
// (--ads) and whose video is an `AdVideo` countdown; every placement is
// ready whenever the network has ads and no video plays. The app calls
// `tick` once for every frame it steps; callbacks are posted to the frame
// loop: show → started; watched to the end → finished(completed); closed
// early → finished(skipped).

#include <string>

#include "platform/services/AdVideo.h"
#include "platform/services/UnityAdsRewarded.h"

namespace platform {

class SimulatedUnityAds : public UnityAdsRewarded {
  public:
    void setHasAds(bool hasAds) { hasAds_ = hasAds; }
    void tick(double seconds);
    // The player skips the video (the overlay's close button).
    void closeEarly();
    AdVideoState videoState() const { return video_.state(); }

  private:
    void doInit() override {}
    bool doIsReady(const std::string&) override { return hasAds_ && !video_.playing(); }
    void doShow(const std::string& placement) override;

    void finish(UnityAdsFinishState state);

    bool hasAds_ = false;
    AdVideo video_{"UnityAds"};
};

}  // namespace platform
