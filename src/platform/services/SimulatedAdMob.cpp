/*
 * Moves between loading, ready and playing as `tick` passes time: a load counts down, a shown
 * video plays, and its end queues the callbacks and starts the next load.
 */
#include "platform/services/SimulatedAdMob.h"

#include "platform/runtime/Log.h"

namespace platform {

bool SimulatedAdMob::doIsAvailable(const std::string&) {
    return hasAds_ && !loading_ && !video_.playing();
}

void SimulatedAdMob::doShow(const std::string& placement) {
    if (!doIsAvailable(placement)) {
        log("AdMob (simulated): no ad loaded for %s", placement.c_str());
        return;
    }
    video_.start(placement);
    listener().post([](AdMobListener& listener) { listener.adMobWillPresent(); });
}

void SimulatedAdMob::startLoading() {
    // A repeated request must not restart the countdown of a load under way.
    if (loading_ || video_.playing()) return;
    loading_ = true;
    loadRemaining_ = kLoadSeconds;
}

void SimulatedAdMob::tick(double seconds) {
    if (video_.tick(seconds)) {
        listener().post([](AdMobListener& listener) { listener.adMobRewarded("coins", 1); });
        dismiss();
    }
    if (!loading_) return;
    // A load begun by dismiss() above already counts this frame: with a tick of 0.25, 0.75
    // remains.
    loadRemaining_ -= seconds;
    // The tolerance absorbs rounding: ten ticks of 0.1 leave about 1e-16, not zero, yet must
    // finish the load.
    if (loadRemaining_ > 1e-9) return;
    loading_ = false;
    if (hasAds_) {
        listener().post([](AdMobListener& listener) { listener.adMobReceived(); });
    } else {
        listener().post([](AdMobListener& listener) { listener.adMobFailedToLoad("No fill"); });
    }
}

void SimulatedAdMob::closeEarly() {
    if (!video_.playing()) return;
    // Stopped first, because startLoading(), reached through dismiss(), does nothing while a video
    // plays.
    video_.stop();
    dismiss();
}

void SimulatedAdMob::dismiss() {
    listener().post([](AdMobListener& listener) { listener.adMobWillDismiss(); });
    listener().post([](AdMobListener& listener) { listener.adMobDidDismiss(); });
    startLoading();
}

}  // namespace platform
