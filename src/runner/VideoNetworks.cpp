/*
 * Hides from the host which kind of rewarded-video network is in use. The constructor picks one
 * kind for both networks, and from then on the null pointers of the other kind steer each call:
 * accessors return the pair that exists, and calls meant for the other pair do nothing.
 */
#include "runner/VideoNetworks.h"

using namespace platform;

// One pair is made and the other stays null for good; the accessors below rely on both members of
// a pair existing together.
VideoNetworks::VideoNetworks(bool scripted) {
    if (scripted) {
        scriptedAdMob_ = std::make_unique<ScriptedAdMob>();
        scriptedUnity_ = std::make_unique<ScriptedUnityAds>();
    } else {
        simulatedAdMob_ = std::make_unique<SimulatedAdMob>();
        simulatedUnity_ = std::make_unique<SimulatedUnityAds>();
    }
}

AdMobRewarded& VideoNetworks::adMob() {
    if (scriptedAdMob_) return *scriptedAdMob_;
    return *simulatedAdMob_;
}

UnityAdsRewarded& VideoNetworks::unityAds() {
    if (scriptedUnity_) return *scriptedUnity_;
    return *simulatedUnity_;
}

std::vector<ObservedService*> VideoNetworks::observed() {
    // The pointers lead to objects this class owns, so they must not be used after it is
    // destroyed.
    return {&adMob(), &unityAds()};
}

// Sets both networks on each call: "admob" also takes the ad away from Unity, and "none" empties
// both.
void VideoNetworks::setAds(const std::string& which) {
    bool admob = which == "admob" || which == "both";
    bool unity = which == "unity" || which == "both";
    if (scriptedAdMob_) scriptedAdMob_->setAvailable(admob);
    if (scriptedUnity_) scriptedUnity_->setReady(unity);
    if (simulatedAdMob_) simulatedAdMob_->setHasAds(admob);
    if (simulatedUnity_) simulatedUnity_->setHasAds(unity);
}

void VideoNetworks::answerAdMob(const std::string& event) {
    if (!scriptedAdMob_) return;
    if (event == "reward") scriptedAdMob_->reward();
    if (event == "dismiss") scriptedAdMob_->dismiss();
    if (event == "fail") scriptedAdMob_->failToLoad();
}

void VideoNetworks::finishUnityAd(const std::string& placement, bool completed) {
    if (!scriptedUnity_) return;
    scriptedUnity_->finish(
        placement, completed ? UnityAdsFinishState::Completed : UnityAdsFinishState::Skipped);
}

void VideoNetworks::tick(double seconds) {
    if (simulatedAdMob_) simulatedAdMob_->tick(seconds);
    if (simulatedUnity_) simulatedUnity_->tick(seconds);
}
