#include "platform/services/AdMobRewarded.h"

namespace platform {

namespace {

// No AdMob in this process: nothing to show, nothing ever loads.
class NoAdMob final : public AdMobRewarded {
    void doInit() override {}
    bool doIsAvailable(const std::string&) override { return false; }
    void doShow(const std::string&) override {}
    void doCache(const std::string&) override {}
};

AdMobRewarded* installed = nullptr;

}  // namespace

AdMobRewarded& AdMobRewarded::current() {
    static NoAdMob none;
    return installed ? *installed : none;
}

void AdMobRewarded::setCurrent(AdMobRewarded* network) {
    installed = network;
}

}  // namespace platform
