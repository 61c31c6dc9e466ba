// The game killed at every write, sync and truncation of its store file and
// log that the purchases, upgrades and reward collect of one scripted session
// make: before, halfway through and after each write, before and after each
// sync (under AddressSanitizer at one of those points each, in turn). A
// first session to its end tells, through a preloaded library
// (preload/StoreWriteKiller.c), which operations those are; each kill then
// replays the session from the same store until its operation. After every
// kill the store opens, is never moved aside as damaged, and adds up
// (PurchaseLedger): no coins paid for goods not delivered, no price ahead of
// its level, no reward paid twice or half.

#include <sys/resource.h>

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "KillableSession.h"
#include "PurchaseLedger.h"
#include "platform/storage/UserDefault.h"

namespace fs = std::filesystem;
using platform::UserDefault;

namespace {

struct StoreOperation {
    char thread = 'm';
    long ordinal = 0;
    std::string kind;
    long commit = 0;
    bool insideCommit = false;
};

std::vector<StoreOperation> readTrace(const std::string& path) {
    std::vector<StoreOperation> operations;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        StoreOperation operation;
        std::string file;
        long long bytes = 0;
        int inside = 0;
        words >> operation.thread >> operation.ordinal >> operation.kind >> file >> bytes >>
            operation.commit >> inside;
        operation.insideCommit = inside != 0;
        if (words) operations.push_back(operation);
    }
    return operations;
}

enum class CommitKind { Other, Purchase, Upgrade, Reward };

// What each commit of a flush log was, told by the keys it wrote.
std::map<long, CommitKind> commitKinds(const std::string& flushLog) {
    std::map<long, CommitKind> kinds;
    std::istringstream lines(flushLog);
    std::string line;
    while (std::getline(lines, line)) {
        nlohmann::json entry = nlohmann::json::parse(line, nullptr, false);
        if (!entry.is_object() || !entry.contains("begin")) continue;
        const nlohmann::json& values = entry["values"];
        CommitKind kind = CommitKind::Other;
        if (values.contains("boosterBuyCounter")) {
            kind = CommitKind::Purchase;
        } else if (values.contains("MegnetPrice") || values.contains("SlowPrice") ||
                   values.contains("BulletPrice") || values.contains("ShieldPrice")) {
            kind = CommitKind::Upgrade;
        } else if (values.contains("achivementRewardDue")) {
            kind = CommitKind::Reward;
        }
        kinds[entry["begin"].get<long>()] = kind;
    }
    return kinds;
}

// Under AddressSanitizer every start costs several times more: each
// operation is killed at one of its points in turn instead of at all.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kEveryPoint = false;
#else
constexpr bool kEveryPoint = true;
#endif

double childCpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

class KillSweepTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "kelvara-sweep-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
        fs::create_directories(folder_ / "start");
        UserDefault store;
        ASSERT_TRUE(store.open(startStore()));
        ledger_.seed(store);
        store.close();
    }
    void TearDown() override {
        std::error_code error;
        fs::remove_all(folder_, error);
    }

    std::string path(const std::string& name) const { return (folder_ / name).string(); }
    std::string startStore() const {
        return (folder_ / "start" / UserDefault::kDefaultFileName).string();
    }
    std::string dataStore() const {
        return (folder_ / "data" / UserDefault::kDefaultFileName).string();
    }

    // The session from the start store again, with the killer told `killAt`.
    SessionEnd play(const std::string& killAt, bool trace = false) {
        fs::remove_all(folder_ / "data");
        fs::create_directories(folder_ / "data");
        fs::copy_file(startStore(), dataStore());
        std::vector<std::string> environment{
            std::string("LD_PRELOAD=") + KELVARA_STORE_WRITE_KILLER,
            "KELVARA_FLUSH_LOG_WATCH=" + path("flush.log"),
            // The sanitizers' runtime need not come first: the killer holds
            // no sanitized code.
            "ASAN_OPTIONS=verify_asan_link_order=0:detect_leaks=0"};
        if (trace) environment.push_back("KELVARA_STORE_TRACE=" + path("trace.txt"));
        if (!killAt.empty()) environment.push_back("KELVARA_KILL_AT=" + killAt);
        const std::vector<std::string> arguments{
            "--headless",
            "--data-dir",
            path("data"),
            "--cache-dir",
            path("cache"),
            "--seed",
            "7",
            "--clock",
            "1798000000",
            "--script",
            std::string(KELVARA_SOURCE_DIR) + "/tests/crash/scripts/purchases.txt"};
        return runSession(arguments, path("flush.log"), path("output.txt"), std::nullopt,
                          environment);
    }

    // Every way the store the session left breaks its promises.
    std::vector<std::string> storeFaults() {
        std::vector<std::string> faults;
        UserDefault store;
        if (!store.open(dataStore())) faults.push_back("the store does not open");
        for (const auto& entry : fs::directory_iterator(folder_ / "data")) {
            if (entry.path().filename().string().find(".corrupt-") != std::string::npos) {
                faults.push_back("the store was moved aside as damaged");
            }
        }
        for (std::string& fault : ledger_.faults(store)) faults.push_back(std::move(fault));
        return faults;
    }

    fs::path folder_;
    PurchaseLedger ledger_;
};

}  // namespace

TEST_F(KillSweepTest, NoKillAtAnyStoreWriteOrSyncOfAPurchaseLeavesAHarmfulState) {
    const double cpuAtStart = childCpuSeconds();
    std::error_code error;
    fs::remove(path("trace.txt"), error);
    SessionEnd whole = play("", true);
    ASSERT_EQ(whole.exitStatus, 0) << "see " << path("output.txt");
    EXPECT_TRUE(storeFaults().empty());
    {
        UserDefault store;
        ASSERT_TRUE(store.open(dataStore()));
        EXPECT_EQ(store.getIntegerForKey("TotaleCoin"), 20000 - 700 - 1700 + 200)
            << "four boosters, three upgrades and the reward of pack 4, all delivered";
    }

    const std::map<long, CommitKind> kinds = commitKinds(whole.flushLog);
    std::map<CommitKind, int> commitsSwept;
    for (const auto& [commit, kind] : kinds) ++commitsSwept[kind];
    EXPECT_EQ(commitsSwept[CommitKind::Purchase], 4);
    EXPECT_EQ(commitsSwept[CommitKind::Upgrade], 3);
    EXPECT_EQ(commitsSwept[CommitKind::Reward], 2) << "passing the pack, paying its reward";

    auto swept = [&](long commit) {
        auto kind = kinds.find(commit);
        return kind != kinds.end() && kind->second != CommitKind::Other;
    };
    struct Target {
        StoreOperation operation;
        const char* point;
    };
    std::vector<Target> targets;
    size_t turn = 0;
    for (const StoreOperation& operation : readTrace(path("trace.txt"))) {
        // The frame loop's operations inside a swept commit; the other
        // threads' (the log's syncs) from such a commit to the next.
        if (!swept(operation.commit)) continue;
        if (operation.thread == 'm' && !operation.insideCommit) continue;
        std::vector<const char*> points{"before", "after"};
        if (operation.kind == "write") points.push_back("half");
        if (kEveryPoint) {
            for (const char* point : points) targets.push_back({operation, point});
        } else {
            targets.push_back({operation, points[turn++ % points.size()]});
        }
    }
    ASSERT_FALSE(targets.empty());

    int killed = 0, notReached = 0, harmful = 0, writes = 0, syncs = 0;
    for (const Target& target : targets) {
        const std::string at = std::string(1, target.operation.thread) + " " +
                               std::to_string(target.operation.ordinal) + " " + target.point;
        SessionEnd end = play(at);
        if (end.signal != SIGKILL) {
            // Another thread's operation may not come at the same moment of
            // every run; the frame loop's always do.
            EXPECT_NE(target.operation.thread, 'm') << at << " was never reached";
            ++notReached;
            continue;
        }
        ++killed;
        (target.operation.kind == "write" ? writes : syncs) += 1;
        std::vector<std::string> faults = storeFaults();
        if (!faults.empty()) ++harmful;
        for (const std::string& fault : faults) {
            ADD_FAILURE() << "killed at " << target.operation.kind << " (" << at << ") of commit "
                          << target.operation.commit << ": " << fault;
        }
    }
    EXPECT_EQ(harmful, 0);
    std::printf(
        "[ sweep    ] %zu kill points over %d purchases, %d upgrades and %d reward commits: %d "
        "killed (%d at writes, %d at syncs and truncations), %d not reached, %d harmful; %.1f "
        "CPU-s\n",
        targets.size(), commitsSwept[CommitKind::Purchase], commitsSwept[CommitKind::Upgrade],
        commitsSwept[CommitKind::Reward], killed, writes, syncs, notReached, harmful,
        childCpuSeconds() - cpuAtStart);
}
