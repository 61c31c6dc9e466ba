#pragma once
// AdMob for tests and scripted runs: whether an ad is available is set by
// the script, every call is kept, and the script makes the network's
// callbacks when it wants them. Like the real network's, they are posted to
// the frame loop and reach the listener set when they are delivered.

#include <string>
#include <vector>

#include "platform/services/AdMobRewarded.h"

namespace platform {

class ScriptedAdMob : public AdMobRewarded {
  public:
    void setAvailable(bool available) { available_ = available; }
    const std::vector<ServiceCall>& calls() const { return calls_; }

    void reward(const std::string& currency = "coins", double amount = 1);
    // Will dismiss, then did dismiss.
    void dismiss();
    void failToLoad(const std::string& error = "No fill");

  private:
    void doInit() override {}
    bool doIsAvailable(const std::string&) override { return available_; }
    void doShow(const std::string&) override {}
    void doCache(const std::string&) override {}
    void recorded(const ServiceCall& call) override { calls_.push_back(call); }

    bool available_ = false;
    std::vector<ServiceCall> calls_;
};

}  // namespace platform
