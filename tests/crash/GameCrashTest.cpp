// The whole game killed with SIGKILL at random moments of scripted play, 200
// times on one data folder: after every kill the store opens, is never moved
// aside as damaged, and holds every value the game's flushes committed before
// the kill (told by its flush log), and nothing no flush wrote.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "KillableSession.h"
#include "StoreExpectation.h"
#include "platform/storage/UserDefault.h"
#include "shell/ArchivePassword.h"

namespace fs = std::filesystem;
using platform::UserDefault;

namespace {

// Under AddressSanitizer each start-up, the archive unpack above all, costs
// several times more; fewer kills keep the run about as long.
#if defined(__SANITIZE_ADDRESS__)
constexpr int kKills = 30;
#else
constexpr int kKills = 200;
#endif

// One kill in four is aimed at a commit: the n-th of the session, n drawn
// from the commits of the last whole session. The others fall at any moment
// of it.
constexpr double kShareAimedAtCommits = 0.25;

class GameCrashTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "kelvara-crash-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
        fs::create_directories(folder_ / "data");
    }
    void TearDown() override {
        std::error_code error;
        fs::remove_all(folder_, error);
    }

    std::string path(const std::string& name) const { return (folder_ / name).string(); }

    std::vector<std::string> arguments() const {
        return {
            "--headless",  "--autoplay",
            "--data-dir",  path("data"),
            "--cache-dir", path("cache"),
            "--seed",      "7",
            "--clock",     "1798000000",
            "--script",    std::string(KELVARA_SOURCE_DIR) + "/tests/crash/scripts/session.txt"};
    }

    SessionEnd play(std::optional<KillMoment> kill) {
        SessionEnd end = runSession(arguments(), path("flush.log"), path("output.txt"), kill);
        EXPECT_EQ(end.flushLog.find(archivePassword()), std::string::npos)
            << "the archive password is never written down";
        return end;
    }

    // Files the store moved aside as damaged, in `folder`.
    static int filesMovedAside(const fs::path& folder) {
        int count = 0;
        for (const auto& entry : fs::directory_iterator(folder)) {
            if (entry.path().filename().string().find(".corrupt-") != std::string::npos) ++count;
        }
        return count;
    }

    // Opens `folder`'s store as the game would and compares it with what
    // the flush logs allow; the number of keys compared.
    size_t checkStore(const fs::path& folder, const std::string& when) {
        UserDefault store;
        EXPECT_TRUE(store.open((folder / UserDefault::kDefaultFileName).string()))
            << when << ": the store does not open";
        EXPECT_EQ(filesMovedAside(folder), 0) << when << ": the store was moved aside as damaged";
        for (const std::string& mismatch : expected_.mismatches(store)) {
            ADD_FAILURE() << when << ": " << mismatch;
        }
        return expected_.keyCount();
    }

    // The store as the kill left it, opened from a copy, so that the next
    // session still finds the files of a killed process.
    size_t checkCopyOfStore(const std::string& when) {
        const fs::path copy = folder_ / "check";
        fs::remove_all(copy);
        fs::create_directories(copy);
        for (const char* suffix : {"", "-wal"}) {
            fs::path file =
                folder_ / "data" / (std::string(UserDefault::kDefaultFileName) + suffix);
            if (fs::exists(file)) fs::copy_file(file, copy / file.filename());
        }
        return checkStore(copy, when);
    }

    fs::path folder_;
    StoreExpectation expected_;
};

}  // namespace

TEST_F(GameCrashTest, EveryKillLeavesEveryCommittedValueInAStoreThatOpens) {
    // A first session to its end: how long one lasts, and with nothing
    // killed, exactly what its flushes committed.
    SessionEnd whole = play(std::nullopt);
    ASSERT_EQ(whole.exitStatus, 0) << "see " << path("output.txt");
    StoreExpectation::LogSummary first = expected_.addLog(whole.flushLog);
    ASSERT_GT(first.committed, 0) << "the session flushes";
    EXPECT_TRUE(expected_.settled());
    size_t valuesChecked = checkStore(folder_ / "data", "after a whole session");
    // Kill moments come from the last session that ran to its end.
    auto sessionLength = whole.lasted;
    int commits = first.begun;

    std::mt19937 random(20261223);
    std::uniform_real_distribution<double> share(0.0, 1.0);
    int killed = 0, afterAFlush = 0, insideAFlush = 0, ranToTheEnd = 0;
    int handedOver = 0, failed = 0;
    for (int round = 0; round < kKills; ++round) {
        KillMoment moment;
        if (share(random) < kShareAimedAtCommits) {
            std::uniform_int_distribution<int> pick(1, commits);
            moment.atCommit = pick(random);
        } else {
            moment.after = std::chrono::microseconds(
                static_cast<long long>(share(random) * static_cast<double>(sessionLength.count())));
        }
        const std::string when =
            "kill " + std::to_string(round) +
            (moment.atCommit ? " at commit " + std::to_string(moment.atCommit)
                             : " after " + std::to_string(moment.after.count()) + " us");

        SessionEnd end = play(moment);
        StoreExpectation::LogSummary summary = expected_.addLog(end.flushLog);
        handedOver += summary.handedOver;
        failed += summary.failed;
        if (end.killed) {
            ++killed;
            if (summary.committed > 0) ++afterAFlush;
            if (summary.stopsInsideFlush) ++insideAFlush;
        } else {
            ++ranToTheEnd;
            sessionLength = end.lasted;
            commits = summary.begun;
            ASSERT_EQ(end.exitStatus, 0) << when << ": the game failed, see " << path("output.txt");
            EXPECT_TRUE(expected_.settled()) << when;
        }
        valuesChecked += checkCopyOfStore(when);
        if (HasFailure()) break;
    }
    // The next start after the last kill would find these files.
    valuesChecked += checkStore(folder_ / "data", "after the last kill");

    EXPECT_EQ(failed, 0) << "no commit failed";
    EXPECT_GT(afterAFlush, 0);
    EXPECT_GT(insideAFlush, 0);
    std::printf(
        "[ crash    ] %d sessions: %d killed (%d after a flush committed, %d between a flush's "
        "begin and end), %d ran to the end; %d flushes handed over; %zu values checked; the last "
        "whole session lasted %lld ms\n",
        kKills, killed, afterAFlush, insideAFlush, ranToTheEnd, handedOver, valuesChecked,
        static_cast<long long>(sessionLength.count() / 1000));
}
