#include "platform/services/UnityAdsRewarded.h"

namespace platform {

namespace {

// No Unity Ads in this process: no placement is ever ready.
class NoUnityAds final : public UnityAdsRewarded {
    void doInit() override {}
    bool doIsReady(const std::string&) override { return false; }
    void doShow(const std::string&) override {}
};

UnityAdsRewarded* installed = nullptr;

}  // namespace

UnityAdsRewarded& UnityAdsRewarded::current() {
    static NoUnityAds none;
    return installed ? *installed : none;
}

void UnityAdsRewarded::setCurrent(UnityAdsRewarded* network) {
    installed = network;
}

}  // namespace platform
