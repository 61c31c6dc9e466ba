/*
 * Checks the player's saved progress through the static functions of NativeInterface and, beside
 * them, through the raw keys of the store they write to. Both sides use the one UserDefault
 * instance, which the fixture points at a file in a folder of its own. Closing and opening that
 * file again plays the part of a new launch. The seeding cases start from an empty folder and go
 * as far as ending a child process after a chosen commit, while the others pin down key names,
 * arithmetic and unknown types.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <span>
#include <string>

#include "platform/storage/FlushObserver.h"
#include "platform/storage/UserDefault.h"
#include "shell/NativeInterface.h"

using platform::UserDefault;

class ProgressStoreTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Process id and test name keep apart the folders of tests that run at the same time.
        folder_ = std::filesystem::temp_directory_path() /
                  ("kelvara-store-" + std::to_string(::getpid()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A folder left by an earlier process with the same id would make a fresh installation
        // look used.
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
        reopen();
    }
    void TearDown() override {
        // The store is a singleton that outlives the fixture, so it is closed before its file is
        // deleted and does not carry over into the next test.
        store().close();
        std::filesystem::remove_all(folder_);
    }
    // Stands for a restart: values read afterwards come from the file. A failed ASSERT_TRUE ends
    // just this function, not the test that called it.
    void reopen() {
        store().close();
        ASSERT_TRUE(store().open((folder_ / "store.sqlite").string()));
    }
    static UserDefault& store() { return UserDefault::instance(); }
    std::filesystem::path folder_;
};

namespace {

// What a fresh installation holds once its seeding is done.
void expectSeeded() {
    EXPECT_EQ(NativeInterface::GetCoin(), 100);
    const int prices[] = {400, 500, 800, 1000};
    // Booster types count from 1 while the array counts from 0, so type 3 expects prices[2] = 800.
    for (int type = 1; type <= 4; ++type) {
        SCOPED_TRACE(type);
        EXPECT_EQ(NativeInterface::GetBooster(type), 3);
        EXPECT_EQ(NativeInterface::GetPower(type), 1);
        EXPECT_EQ(NativeInterface::getPowerPrice(type), prices[type - 1]);
    }
    EXPECT_TRUE(NativeInterface::isUnableAchivementPack(1));
    EXPECT_FALSE(NativeInterface::isUnableAchivementPack(2));
    EXPECT_EQ(UserDefault::instance().getIntegerForKey("currentAchivement"), 1);
    for (int id = 1; id <= 45; ++id) EXPECT_FALSE(NativeInterface::isAchivementUnlock(id));
    EXPECT_EQ(UserDefault::instance().getIntegerForKey("BestScore"), 0);
    EXPECT_EQ(UserDefault::instance().getFloatForKey("ScaleRatio"), 1.0f);
    EXPECT_EQ(NativeInterface::GetLife(), 0) << "not seeded";
}

}  // namespace

TEST_F(ProgressStoreTest, FreshInstallationIsSeeded) {
    NativeInterface::seedFirstRun();
    expectSeeded();
}

namespace {

// Ends the process as soon as the store has committed `commitsLeft` times.
class DieAfterCommits : public platform::FlushObserver {
  public:
    explicit DieAfterCommits(int commitsLeft) : commitsLeft_(commitsLeft) {}
    void flushBegins(std::span<const platform::StoreFile::Row>) override {}
    void flushEnds(platform::StoreFile::WriteResult result) override {
        if (result == platform::StoreFile::WriteResult::Committed && --commitsLeft_ == 0) {
            ::_exit(0);
        }
    }

  private:
    int commitsLeft_;
};

}  // namespace

TEST_F(ProgressStoreTest, ALaunchEndedHalfwayThroughSeedingSeedsAgain) {
    // How many commits a whole seeding makes.
    struct CountCommits : platform::FlushObserver {
        void flushBegins(std::span<const platform::StoreFile::Row>) override {}
        void flushEnds(platform::StoreFile::WriteResult) override { ++commits; }
        int commits = 0;
    } counter;
    // The observer is a local object, so it is detached again as soon as the count is taken.
    store().setFlushObserver(&counter);
    NativeInterface::seedFirstRun();
    store().setFlushObserver(nullptr);
    // With a single commit the loop below would have no halfway point to try and would pass
    // without checking anything.
    ASSERT_GT(counter.commits, 1);

    // Tries each point short of the full count: if seeding takes 5 commits, the child ends after
    // 1, 2, 3 and 4 of them.
    for (int commits = 1; commits < counter.commits; ++commits) {
        SCOPED_TRACE(commits);
        // Closing before the fork keeps parent and child from sharing an open store, and the
        // emptied folder makes the child's launch a first one.
        store().close();
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
        // The first launch dies right after a commit, before any sync.
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // From here the child leaves through _exit alone, so it cannot return into the test
            // runner and go on with the parent's tests. Code 2 means that the store did not open,
            // 3 that seeding ran to its end.
            DieAfterCommits killer(commits);
            if (!store().open((folder_ / "store.sqlite").string())) ::_exit(2);
            store().setFlushObserver(&killer);
            NativeInterface::seedFirstRun();
            ::_exit(3);  // the seeding made fewer commits than counted
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        // WEXITSTATUS has a meaning only after a normal exit, so WIFEXITED is asked first; a child
        // ended by a signal fails here too.
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
        reopen();  // the next launch
        // Passes only if half a seeding is not taken for a whole one, so whatever marks the
        // installation as seeded must not be committed ahead of the values.
        NativeInterface::seedFirstRun();
        expectSeeded();
    }
}

TEST_F(ProgressStoreTest, SeedingHappensOncePerInstallation) {
    NativeInterface::seedFirstRun();
    // These changes differ from the seeded values, so a second seeding would show: 100 - 30 = 70
    // coins against 100, and 3 - 3 = 0 boosters against 3.
    NativeInterface::DeductCoin(30);
    NativeInterface::DeductBooster(2, 3);
    NativeInterface::unableAchivementPack(3);
    store().setFloatForKey("ScaleRatio", 0.9f);
    // This value was set on the store directly, so it is flushed by hand before the restart.
    store().flush();
    reopen();  // a second launch
    NativeInterface::seedFirstRun();
    EXPECT_EQ(NativeInterface::GetCoin(), 70);
    EXPECT_EQ(NativeInterface::GetBooster(2), 0);
    EXPECT_EQ(store().getIntegerForKey("currentAchivement"), 3);
    EXPECT_EQ(store().getFloatForKey("ScaleRatio"), 1.0f) << "written again every launch";
}

TEST_F(ProgressStoreTest, EveryWriteIsFlushedAtOnce) {
    NativeInterface::AddCoin(5);
    NativeInterface::addAchivementBoosters(4, 2);
    NativeInterface::unlockAchivement(12);
    // A second store on the same file sees only what was flushed.
    UserDefault other;
    ASSERT_TRUE(other.open((folder_ / "store.sqlite").string()));
    // Nothing was seeded here, so the coins start from 0 and 0 + 5 = 5.
    EXPECT_EQ(other.getIntegerForKey("TotaleCoin"), 5);
    EXPECT_EQ(other.getIntegerForKey("achivementBoosters_4"), 2);
    EXPECT_TRUE(other.getBoolForKey("achivement_12"));
}

TEST_F(ProgressStoreTest, PerBoosterFamiliesUseTheirKeys) {
    // One row for each set of counters: how to add, how to read, and the raw keys for types 1 to 4
    // in that order.
    struct Family {
        void (*add)(int, int);
        int (*get)(int);
        const char* keys[4];
    } families[] = {
        {NativeInterface::AddBooster,
         NativeInterface::GetBooster,
         {"MegnetBooster", "SlowBooster", "BulletBooster", "ShieldBooster"}},
        {NativeInterface::addAchivementBoosters,
         NativeInterface::getAchivementBoosters,
         {"achivementBoosters_1", "achivementBoosters_2", "achivementBoosters_3",
          "achivementBoosters_4"}},
        {NativeInterface::addAchivementUsedBoosters,
         NativeInterface::getAchivementUsedBoosters,
         {"achivementUsedBoosters_1", "achivementUsedBoosters_2", "achivementUsedBoosters_3",
          "achivementUsedBoosters_4"}},
    };
    for (const Family& family : families) {
        for (int type = 1; type <= 4; ++type) {
            SCOPED_TRACE(family.keys[type - 1]);
            // The amount differs by type, 10 to 40, so a value stored under another type's key
            // would be noticed.
            family.add(type, type * 10);
            EXPECT_EQ(store().getIntegerForKey(family.keys[type - 1]), type * 10);
            EXPECT_EQ(family.get(type), type * 10);
        }
    }
    const char* power[] = {"MegnetPower", "SlowPower", "BulletPower", "ShieldPower"};
    for (int type = 1; type <= 4; ++type) {
        NativeInterface::UpgradePower(type);
        // Without seeding the power starts at 0, so one upgrade gives 1, whereas a seeded store
        // begins at 1.
        EXPECT_EQ(store().getIntegerForKey(power[type - 1]), 1);
    }
}

TEST_F(ProgressStoreTest, UnknownBoosterTypesReadZeroAndWriteNothing) {
    NativeInterface::seedFirstRun();
    size_t keysBefore = 0;
    store().forEachValue([&](auto&&...) { ++keysBefore; });
    // 0 and 5 lie just outside the valid types 1 to 4, and -1 stands for negative input.
    for (int type : {0, 5, -1}) {
        SCOPED_TRACE(type);
        EXPECT_EQ(NativeInterface::GetBooster(type), 0);
        EXPECT_EQ(NativeInterface::GetPower(type), 0);
        EXPECT_EQ(NativeInterface::getPowerPrice(type), 0);
        EXPECT_EQ(NativeInterface::getAchivementBoosters(type), 0);
        NativeInterface::AddBooster(type, 10);
        NativeInterface::UpgradePower(type);
        NativeInterface::UpgradePowerPrice(type);
        NativeInterface::resetAchivementUsedBoosters(type);
    }
    size_t keysAfter = 0;
    store().forEachValue([&](auto&&...) { ++keysAfter; });
    // An unknown type that fell through to some new key would raise this count.
    EXPECT_EQ(keysAfter, keysBefore);
}

TEST_F(ProgressStoreTest, NothingIsClampedAndPricesDouble) {
    NativeInterface::seedFirstRun();
    NativeInterface::DeductCoin(150);
    // 100 - 150 = -50: a balance may go below zero, so callers have to check the funds before they
    // deduct.
    EXPECT_EQ(NativeInterface::GetCoin(), -50);
    NativeInterface::UpgradePowerPrice(1);
    // The seeded price of type 1 is 400, and each upgrade doubles the stored value: 400, 800,
    // 1600.
    EXPECT_EQ(NativeInterface::getPowerPrice(1), 800);
    NativeInterface::UpgradePowerPrice(1);
    EXPECT_EQ(NativeInterface::getPowerPrice(1), 1600);
    for (int i = 0; i < 3; ++i) NativeInterface::addAchivementUsedBoosters(2, 1);
    EXPECT_EQ(NativeInterface::getAchivementUsedBoosters(2), 3);
    EXPECT_EQ(NativeInterface::getAchivementUsedBoosters(1), 0);
}

TEST_F(ProgressStoreTest, PacksAndAchievementsUseDecimalKeys) {
    NativeInterface::unableAchivementPack(9);
    NativeInterface::unableAchivementPack(4);
    EXPECT_TRUE(store().getBoolForKey("achivement_Pack4"));
    EXPECT_EQ(store().getIntegerForKey("currentAchivement"), 4) << "even after a higher pack";
    NativeInterface::unlockAchivement(12);
    EXPECT_TRUE(store().getBoolForKey("achivement_12"));
    // Achievement 12 and pack 12 share a number but not a key, so unlocking one leaves the other
    // closed.
    EXPECT_FALSE(NativeInterface::isUnableAchivementPack(12));
    store().setBoolForKey("achivement_Pack12", true);
    EXPECT_TRUE(NativeInterface::isUnableAchivementPack(12));
    NativeInterface::addAchivementCoin(7);
    NativeInterface::addAchivementKilometers(40);
    NativeInterface::resetAchivementCoin();
    EXPECT_EQ(NativeInterface::getAchivementCoin(), 0);
    // The reset clears the coins alone; the kilometres have a counter of their own.
    EXPECT_EQ(NativeInterface::getAchivementKilometers(), 40);
}
