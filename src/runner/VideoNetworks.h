#pragma once
// The two rewarded-video networks a host of the runner installs: scripted
// ones, answered by a script or a recording, or simulated ones that play
// their short videos by themselves. The desktop and the browser hold one.

#include <memory>
#include <string>
#include <vector>

#include "platform/services/ScriptedAdMob.h"
#include "platform/services/ScriptedUnityAds.h"
#include "platform/services/SimulatedAdMob.h"
#include "platform/services/SimulatedUnityAds.h"

class VideoNetworks {
  public:
    explicit VideoNetworks(bool scripted);

    bool isScripted() const { return scriptedAdMob_ != nullptr; }
    platform::AdMobRewarded& adMob();
    platform::UnityAdsRewarded& unityAds();
    // Null when the networks are scripted.
    platform::SimulatedAdMob* simulatedAdMob() { return simulatedAdMob_.get(); }
    platform::SimulatedUnityAds* simulatedUnity() { return simulatedUnity_.get(); }
    // What the journal observes.
    std::vector<platform::ObservedService*> observed();

    // Which networks have an ad: "admob", "unity", "both" or anything else
    // for none.
    void setAds(const std::string& which);
    // A script's answer ("reward", "dismiss" or "fail"); simulated networks
    // take none.
    void answerAdMob(const std::string& event);
    void finishUnityAd(const std::string& placement, bool completed);
    // The simulated videos move on by a frame.
    void tick(double seconds);

  private:
    std::unique_ptr<platform::ScriptedAdMob> scriptedAdMob_;
    std::unique_ptr<platform::ScriptedUnityAds> scriptedUnity_;
    std::unique_ptr<platform::SimulatedAdMob> simulatedAdMob_;
    std::unique_ptr<platform::SimulatedUnityAds> simulatedUnity_;
};
