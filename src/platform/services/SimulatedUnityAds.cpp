/*
 * Plays one countdown video at a time: a show starts it if the placement is ready, then either
 * `tick` sees its end or `closeEarly` cuts it short, and both report through finish().
 */
#include "platform/services/SimulatedUnityAds.h"

#include "platform/runtime/Log.h"

namespace platform {

void SimulatedUnityAds::doShow(const std::string& placement) {
    if (!doIsReady(placement)) {
        log("Unity Ads (simulated): placement \"%s\" is not ready", placement.c_str());
        return;
    }
    video_.start(placement);
    listener().post(
        [placement](UnityAdsListener& listener) { listener.unityAdsStarted(placement); });
}

void SimulatedUnityAds::tick(double seconds) {
    if (video_.tick(seconds)) finish(UnityAdsFinishState::Completed);
}

void SimulatedUnityAds::closeEarly() {
    if (!video_.playing()) return;
    video_.stop();
    finish(UnityAdsFinishState::Skipped);
}

void SimulatedUnityAds::finish(UnityAdsFinishState state) {
    // The placement is copied now, so another show before delivery cannot change what this
    // callback reports.
    listener().post([placement = video_.placement(), state](UnityAdsListener& listener) {
        listener.unityAdsFinished(placement, state);
    });
}

}  // namespace platform
