#pragma once
// What AdMob tells about its rewarded video. Callbacks arrive on the
// frame-loop thread. A video watched to the end gives the reward before
// either dismiss callback; a video closed early gives only the dismisses.
// Every callback does nothing unless overridden.

#include <string>

namespace platform {

class AdMobListener {
  public:
    virtual ~AdMobListener() = default;

    virtual void adMobRewarded(const std::string& /*currency*/, double /*amount*/) {}
    virtual void adMobReceived() {}
    virtual void adMobWillPresent() {}
    virtual void adMobWillDismiss() {}
    virtual void adMobDidDismiss() {}
    virtual void adMobWillLeaveApplication() {}
    virtual void adMobFailedToLoad(const std::string& /*error*/) {}
    virtual void adMobClicked() {}
};

}  // namespace platform
