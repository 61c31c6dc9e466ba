/*
 * Checks that scores and achievements kept in an SQLite database survive a restart, come back in
 * rank order, and are shown as message boxes. The fixture supplies a database path in a temporary
 * folder, a fixed clock for the score times, and a recording message box, so a view can be
 * compared as text. Further tests cover a path that holds no database, tables shared with another
 * user of the same database, the calls reported to an observer, and the review prompt, which uses
 * the same message boxes. The final test runs without the fixture to see what the platform answers
 * when no service is installed.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/host/MessageBox.h"
#include "platform/host/RecordingMessageBox.h"
#include "platform/port/Platform.h"
#include "platform/port/PlatformServices.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Log.h"
#include "platform/services/DesktopLeaderboards.h"
#include "platform/services/DesktopReviewPrompt.h"
#include "platform/services/RecordingLeaderboards.h"

using namespace platform;
namespace fs = std::filesystem;

namespace {

using Score = DesktopLeaderboards::Score;

class LeaderboardsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "kelvara-boards-XXXXXX").string();
        folder = mkdtemp(pattern.data());
        // Only the path is made here. The database comes into being when a service or the test
        // itself opens it, which lets a test put something else there first.
        database = (folder / "UserDefault.sqlite").string();
        // The recorder is a member installed by pointer, so TearDown uninstalls it before the
        // fixture is destroyed.
        Platform::install({.messageBox = &alerts});
        Clock::fix(1700000000);
        setLogSink([this](const std::string& line) { logLines.push_back(line); });
    }
    void TearDown() override {
        setLogSink({});
        Clock::unfix();
        Platform::uninstall();
        fs::remove_all(folder);
    }

    fs::path folder;
    std::string database;
    RecordingMessageBox alerts;
    std::vector<std::string> logLines;
};

}  // namespace

TEST_F(LeaderboardsTest, ScoresSurviveARestartWhateverTheBoardIsCalled) {
    // These names hold SQL syntax, LIKE wildcards and a null byte, and each has to act as a plain
    // value. The length 10 counts "nul", the null byte and "inside", so the name is not cut at the
    // null.
    const std::string boards[] = {
        "ldb1", "x'); DROP TABLE leaderboard_scores; --", "\" OR 1=1 --",     "%",
        "_",    std::string("nul\0inside", 10),           "Bestenliste ü 名",
    };
    {
        // The first service is gone before the second opens the database, so the scores below can
        // only come from disk.
        DesktopLeaderboards leaderboards(database);
        leaderboards.init();
        // Boards get the scores 10 to 16, one each, so a score filed under the wrong board is
        // noticed by its value.
        int64_t score = 10;
        for (const auto& board : boards) leaderboards.submitScore(score++, board);
    }
    DesktopLeaderboards reopened(database);
    reopened.init();
    int64_t score = 10;
    for (const auto& board : boards) {
        SCOPED_TRACE(board);
        std::vector<Score> expected = {{score++, 1700000000}};
        EXPECT_EQ(reopened.topScores(board, 10), expected);
    }
    // Lookups match the whole name: "ldb" is a mere prefix of "ldb1" and finds nothing.
    EXPECT_TRUE(reopened.topScores("ldb", 10).empty());
    EXPECT_TRUE(reopened.topScores("ldb1' OR '1'='1", 10).empty());
}

TEST_F(LeaderboardsTest, TheBestScoresComeFirstAndTheEarlierOfATie) {
    DesktopLeaderboards leaderboards(database);
    leaderboards.init();
    leaderboards.submitScore(57, "ldb1");
    // The two scores of 57 now differ only in time, 1700000000 against 1700000010, and the earlier
    // one has to rank higher.
    Clock::advance(10);
    leaderboards.submitScore(120, "ldb1");
    leaderboards.submitScore(57, "ldb1");
    leaderboards.submitScore(3, "ldb2");
    EXPECT_EQ(leaderboards.topScores("ldb1", 10),
              (std::vector<Score>{{120, 1700000010}, {57, 1700000000}, {57, 1700000010}}));
    // The limit applies after ranking. Taken in order of submission, the single row would be the
    // first 57.
    EXPECT_EQ(leaderboards.topScores("ldb1", 1), (std::vector<Score>{{120, 1700000010}}));
}

TEST_F(LeaderboardsTest, TheViewsAreMessageBoxesOfWhatWasKept) {
    DesktopLeaderboards leaderboards(database);
    leaderboards.init();
    leaderboards.showAll();
    leaderboards.submitScore(57, "ldb1");
    leaderboards.submitScore(120, "ldb1");
    leaderboards.submitScore(3, "ldb2");
    leaderboards.show("ldb1");
    leaderboards.showAll();
    // Steps add up, fractions included: 2 + 1.5 = 3.5. These calls open no box of their own, and
    // the list shows "collector" before "runner" although "runner" was touched first.
    leaderboards.incrementAchievement("runner", 2);
    leaderboards.incrementAchievement("runner", 1.5);
    leaderboards.unlockAchievement("collector");
    leaderboards.showAchievements();

    std::vector<MessageBoxCall> expected = {
        {"No scores yet.", "Leaderboards"},
        {"1. 120\n2. 57\n", "ldb1"},
        {"ldb1: best 120\nldb2: best 3\n", "Leaderboards"},
        {"collector: unlocked\nrunner: 3.5 steps\n", "Achievements"},
    };
    EXPECT_EQ(alerts.calls(), expected);
}

TEST_F(LeaderboardsTest, AFileThatIsNoDatabaseIsLeftAloneAndNothingBreaks) {
    // 8192 bytes of 0x5a lack the header SQLite looks for. The size check further down shows that
    // the service neither replaces nor extends the content.
    std::ofstream(database, std::ios::binary) << std::string(8192, '\x5a');
    DesktopLeaderboards leaderboards(database);
    leaderboards.init();
    EXPECT_FALSE(leaderboards.isConnected());
    leaderboards.submitScore(57, "ldb1");
    EXPECT_TRUE(leaderboards.topScores("ldb1", 10).empty());
    // Without a connection a view still opens, with the same text as an empty board.
    leaderboards.show("ldb1");
    EXPECT_EQ(alerts.calls(), (std::vector<MessageBoxCall>{{"No scores yet.", "ldb1"}}));
    EXPECT_EQ(fs::file_size(database), 8192u);
    EXPECT_FALSE(logLines.empty());

    // Once the file can be used again, the service connects on its own.
    fs::remove(database);
    EXPECT_TRUE(leaderboards.isConnected());
    // The 57 submitted while disconnected was not held back for later, so only this one is
    // counted.
    leaderboards.submitScore(57, "ldb1");
    EXPECT_EQ(leaderboards.topScores("ldb1", 10).size(), 1u);
}

TEST_F(LeaderboardsTest, TheTablesLiveBesideOthersInTheSameFile) {
    // This connection stays open while the service works, as another part of an app might hold it.
    // WAL mode is stored in the database and lets a reader and a writer on separate connections
    // work side by side.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(database.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db,
                           "PRAGMA journal_mode=WAL;"
                           "CREATE TABLE entries(key TEXT PRIMARY KEY, type TEXT, value);"
                           "INSERT INTO entries VALUES('BestScore', 'int', 57)",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    {
        DesktopLeaderboards leaderboards(database);
        leaderboards.init();
        leaderboards.submitScore(57, "ldb1");
        EXPECT_EQ(leaderboards.topScores("ldb1", 10).size(), 1u);
    }
    sqlite3_stmt* select = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT value FROM entries WHERE key = 'BestScore'", -1,
                                 &select, nullptr),
              SQLITE_OK);
    ASSERT_EQ(sqlite3_step(select), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(select, 0), 57);
    // The statement has to be finalized first, because sqlite3_close refuses to close a connection
    // that still has one.
    sqlite3_finalize(select);
    sqlite3_close(db);
}

TEST_F(LeaderboardsTest, TheLocalPlayerIsConnectedAndEveryCallIsReported) {
    DesktopLeaderboards leaderboards(database);
    std::vector<ServiceCall> observed;
    leaderboards.setObserver([&](const ServiceCall& call) { observed.push_back(call); });
    leaderboards.init();
    EXPECT_TRUE(leaderboards.isConnected());
    // 2^40 = 1099511627776 does not fit in 32 bits, so a narrowing anywhere between the call, the
    // report and the database would change it.
    leaderboards.submitScore(int64_t{1} << 40, "ldb1");
    leaderboards.incrementAchievement("runner", 2.5);
    std::vector<ServiceCall> expected = {
        {"Leaderboards", "init", {}, ""},
        {"Leaderboards", "isConnected", {}, "true"},
        {"Leaderboards", "submitScore", {"1099511627776", "ldb1"}, ""},
        {"Leaderboards", "incrementAchievement", {"runner", "2.5"}, ""},
    };
    EXPECT_EQ(observed, expected);
    EXPECT_EQ(leaderboards.topScores("ldb1", 1).front().score, int64_t{1} << 40);
}

// Boxes shown: one for the first unforced call, none for the second, one for each forced call, 1 +
// 0 + 1 + 1 = 3.
TEST_F(LeaderboardsTest, TheReviewPromptAsksOnceUnlessForced) {
    DesktopReviewPrompt prompt;
    prompt.init(nullptr);
    prompt.show(false);
    prompt.show(false);
    prompt.show(true);
    prompt.show(true);
    ASSERT_EQ(alerts.calls().size(), 3u);
    EXPECT_EQ(alerts.calls()[0].title, "Rate Kelvara");
}

TEST(LeaderboardsDefaultsTest, WithoutAnInstalledServiceNobodyIsConnected) {
    EXPECT_FALSE(Platform::leaderboards().isConnected());
    RecordingLeaderboards recording;
    recording.setConnected(true);
    Platform::install({.leaderboards = &recording});
    EXPECT_TRUE(Platform::leaderboards().isConnected());
    Platform::leaderboards().submitScore(57, "ldb1");
    Platform::uninstall();
    // The recording belongs to the test, so its calls can still be read after uninstall().
    EXPECT_EQ(recording.calls().back(),
              (ServiceCall{"Leaderboards", "submitScore", {"57", "ldb1"}, ""}));
}
