#pragma once
// Leaderboards on the desktop: the local player is always signed in, each
// submitted score is a row (board, score, time) and each achievement a row
// of its steps in an SQLite database (the store's file: other tables share
// it), and the views are message boxes listing what was kept. The file is
// opened at `init` and again on later calls while it cannot be.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/services/Leaderboards.h"

struct sqlite3;

namespace platform {

class DesktopLeaderboards : public Leaderboards {
  public:
    static constexpr int kShownScores = 10;

    struct Score {
        int64_t score = 0;
        int64_t time = 0;  // Clock::seconds() when submitted
        bool operator==(const Score&) const = default;
    };

    explicit DesktopLeaderboards(std::string databasePath);
    ~DesktopLeaderboards() override;

    // Highest first, the earlier of equal scores first.
    std::vector<Score> topScores(const std::string& board, int limit);

  private:
    void doInit() override { open(); }
    bool doIsConnected() override { return open(); }
    void doSignIn(bool) override { open(); }
    void doShowAll() override;
    void doShow(const std::string& board) override;
    void doShowAchievements() override;
    void doSubmitScore(int64_t score, const std::string& board) override;
    void doUnlockAchievement(const std::string& name) override;
    void doIncrementAchievement(const std::string& name, double steps) override;

    // True when the database is open (opening it if need be).
    bool open();
    void close();

    std::string path_;
    sqlite3* db_ = nullptr;
};

}  // namespace platform
