#pragma once
// Unity Ads for tests and scripted runs: whether placements are ready is
// set by the script, every call is kept, and the script makes the network's
// callbacks when it wants them. Like the real network's, they are posted to
// the frame loop and reach the listener set when they are delivered.

#include <string>
#include <vector>

#include "platform/services/UnityAdsRewarded.h"

namespace platform {

class ScriptedUnityAds : public UnityAdsRewarded {
  public:
    void setReady(bool ready) { ready_ = ready; }
    const std::vector<ServiceCall>& calls() const { return calls_; }

    void start(const std::string& placement);
    void finish(const std::string& placement, UnityAdsFinishState state);

  private:
    void doInit() override {}
    bool doIsReady(const std::string&) override { return ready_; }
    void doShow(const std::string&) override {}
    void recorded(const ServiceCall& call) override { calls_.push_back(call); }

    bool ready_ = false;
    std::vector<ServiceCall> calls_;
};

}  // namespace platform
