#pragma once
// Leaderboards in the browser, a stand-in for the phone's games service:
// the player is always signed in, the best score of each board and the
// achievements' steps are kept for the page's life, and the views are the
// page's alerts listing them.

#include <map>
#include <set>
#include <string>

#include "platform/services/Leaderboards.h"

class PageLeaderboards : public platform::Leaderboards {
  private:
    void doInit() override {}
    bool doIsConnected() override { return true; }
    void doSignIn(bool) override {}
    void doShowAll() override;
    void doShow(const std::string& board) override;
    void doShowAchievements() override;
    void doSubmitScore(int64_t score, const std::string& board) override;
    void doUnlockAchievement(const std::string& name) override;
    void doIncrementAchievement(const std::string& name, double steps) override;

    std::map<std::string, int64_t> best_;
    std::map<std::string, double> steps_;
    std::set<std::string> unlocked_;
};
