#pragma once
// AdMob's rewarded video, by placement ("rewarded" in this game): whether
// an ad is loaded, showing it, asking for the next one. `show` returns at
// once; the outcome arrives through the listener. Reached through
// Platform::adMob(), on the frame-loop thread.

#include <string>

#include "platform/services/AdMobListener.h"
#include "platform/services/ListenerSlot.h"
#include "platform/services/ObservedService.h"

namespace platform {

class AdMobRewarded : public ObservedService {
  public:
    AdMobRewarded() : ObservedService("AdMob") {}

    void init() {
        doInit();
        report("init");
    }
    // Replaces any earlier listener; not owned.
    void setListener(AdMobListener* listener) {
        listener_.set(listener);
        report("setListener");
    }
    void removeListener() {
        listener_.set(nullptr);
        report("removeListener");
    }
    bool isAvailable(const std::string& placement) {
        bool available = doIsAvailable(placement);
        report("isAvailable", {placement}, text(available));
        return available;
    }
    void show(const std::string& placement) {
        doShow(placement);
        report("show", {placement});
    }
    void cache(const std::string& placement) {
        doCache(placement);
        report("cache", {placement});
    }

  protected:
    const ListenerSlot<AdMobListener>& listener() const { return listener_; }

  private:
    virtual void doInit() = 0;
    virtual bool doIsAvailable(const std::string& placement) = 0;
    virtual void doShow(const std::string& placement) = 0;
    virtual void doCache(const std::string& placement) = 0;

    ListenerSlot<AdMobListener> listener_;
};

}  // namespace platform
