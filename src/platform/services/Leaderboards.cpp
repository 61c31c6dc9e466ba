/*
 * Holds the process-wide leaderboards pointer and hands out a do-nothing implementation while none
 * is installed, so callers can use the result without a null check.
 */
#include "platform/services/Leaderboards.h"

namespace platform {

namespace {

// No games service in this process: never connected, nothing kept.
class NoLeaderboards final : public Leaderboards {
    void doInit() override {}
    bool doIsConnected() override { return false; }
    void doSignIn(bool) override {}
    void doShowAll() override {}
    void doShow(const std::string&) override {}
    void doShowAchievements() override {}
    void doSubmitScore(int64_t, const std::string&) override {}
    void doUnlockAchievement(const std::string&) override {}
    void doIncrementAchievement(const std::string&, double) override {}
};

Leaderboards* installed = nullptr;

}  // namespace

Leaderboards& Leaderboards::current() {
    static NoLeaderboards none;
    return installed ? *installed : none;
}

// Not owned: the object must stay alive while it is installed. Passing null brings the do-nothing
// one back.
void Leaderboards::setCurrent(Leaderboards* leaderboards) {
    installed = leaderboards;
}

}  // namespace platform
