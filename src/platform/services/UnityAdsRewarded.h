#pragma once
// Unity Ads video by placement ("" is the default placement): whether a
// placement is ready, and showing it. `show` returns at once; the outcome
// arrives through the listener. Reached through Platform::unityAds(), on
// the frame-loop thread.

#include <string>

#include "platform/services/ListenerSlot.h"
#include "platform/services/ObservedService.h"
#include "platform/services/UnityAdsListener.h"

namespace platform {

class UnityAdsRewarded : public ObservedService {
  public:
    UnityAdsRewarded() : ObservedService("UnityAds") {}

    void init() {
        doInit();
        report("init");
    }
    // Replaces any earlier listener; not owned.
    void setListener(UnityAdsListener* listener) {
        listener_.set(listener);
        report("setListener");
    }
    void removeListener() {
        listener_.set(nullptr);
        report("removeListener");
    }
    bool isReady(const std::string& placement) {
        bool ready = doIsReady(placement);
        report("isReady", {placement}, text(ready));
        return ready;
    }
    void show(const std::string& placement) {
        doShow(placement);
        report("show", {placement});
    }

  protected:
    const ListenerSlot<UnityAdsListener>& listener() const { return listener_; }

  private:
    virtual void doInit() = 0;
    virtual bool doIsReady(const std::string& placement) = 0;
    virtual void doShow(const std::string& placement) = 0;

    ListenerSlot<UnityAdsListener> listener_;
};

}  // namespace platform
