/*
 * Queues the started and finished callbacks on request, without checking readiness or an earlier
 * show.
 */
#include "platform/services/ScriptedUnityAds.h"

namespace platform {

void ScriptedUnityAds::start(const std::string& placement) {
    listener().post(
        [placement](UnityAdsListener& listener) { listener.unityAdsStarted(placement); });
}

void ScriptedUnityAds::finish(const std::string& placement, UnityAdsFinishState state) {
    // Copies the placement, as delivery comes after this returns.
    listener().post([placement, state](UnityAdsListener& listener) {
        listener.unityAdsFinished(placement, state);
    });
}

}  // namespace platform
