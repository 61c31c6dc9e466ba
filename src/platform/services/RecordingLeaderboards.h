#pragma once
// Leaderboards for tests: keeps every call, shows and stores nothing;
// whether a player is connected is the test's to say.

#include <vector>

#include "platform/services/Leaderboards.h"

namespace platform {

class RecordingLeaderboards : public Leaderboards {
  public:
    void setConnected(bool connected) { connected_ = connected; }
    const std::vector<ServiceCall>& calls() const { return calls_; }

  private:
    void doInit() override {}
    bool doIsConnected() override { return connected_; }
    void doSignIn(bool) override {}
    void doShowAll() override {}
    void doShow(const std::string&) override {}
    void doShowAchievements() override {}
    void doSubmitScore(int64_t, const std::string&) override {}
    void doUnlockAchievement(const std::string&) override {}
    void doIncrementAchievement(const std::string&, double) override {}
    void recorded(const ServiceCall& call) override { calls_.push_back(call); }

    bool connected_ = false;
    std::vector<ServiceCall> calls_;
};

}  // namespace platform
