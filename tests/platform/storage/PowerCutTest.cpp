// Power cuts, simulated in this process by a VFS that undoes every write the
// disk had not synced: 1000 cuts at random moments and aimed at writes and
// syncs (inside commits, checkpoints and log syncs), on one store that lives
// on from cut to cut. Every store opens undamaged, holds each commit whole,
// and has lost at most the commits of the last kLogSyncInterval seconds of
// the fixed clock before the cut.

#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "PowerCutVfs.h"
#include "StoreTestFolder.h"
#include "platform/runtime/Clock.h"
#include "platform/storage/UserDefault.h"

using platform::Clock;
using platform::UserDefault;

namespace {

constexpr int kCuts = 1000;
constexpr double kFrame = 1.0 / 60;

void writeCounter(UserDefault& store, int counter) {
    store.setIntegerForKey("counter", counter);
    store.setStringForKey("counterText", std::to_string(counter));
    store.setFloatForKey("halfCounter", static_cast<float>(counter) / 2.0f);
}

// The counter of a store whose commits are whole, or -1.
int wholeCounter(const UserDefault& store) {
    const int counter = store.getIntegerForKey("counter");
    const bool whole =
        store.getStringForKey("counterText") == (counter > 0 ? std::to_string(counter) : "") &&
        store.getFloatForKey("halfCounter") == static_cast<float>(counter) / 2.0f;
    return whole ? counter : -1;
}

}  // namespace

class PowerCutTest : public StoreTestFolder {
  protected:
    void TearDown() override {
        Clock::unfix();
        StoreTestFolder::TearDown();
    }
};

TEST_F(PowerCutTest, NoCutDamagesTheStoreOrLosesMoreThanTheLastSecond) {
    PowerCutVfs vfs;
    const std::string path = pathOf(UserDefault::kDefaultFileName);
    std::mt19937 random(20261224);
    auto chance = [&](double p) {
        return std::uniform_real_distribution<double>(0, 1)(random) < p;
    };
    auto pick = [&](int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(random);
    };
    Clock::fix(1798000000);

    int damaged = 0, torn = 0, tooOld = 0, cutsAtWrites = 0, cutsAtSyncs = 0, cutsAtMoments = 0;
    int commitsLost = 0;
    double worstLoss = 0;
    int written = 0;
    for (int round = 0; round < kCuts; ++round) {
        SCOPED_TRACE("cut " + std::to_string(round));
        const int aim = round % 3;
        if (aim == 1) vfs.cutAtWrite(pick(1, 300));
        if (aim == 2) vfs.cutAtSync(pick(1, 6), chance(0.5));
        // When a commit that returned was made, and what it wrote.
        std::vector<std::pair<double, int>> committed;
        double cutAt = 0;
        {
            UserDefault store;
            store.setWaitsForLogSyncs(true);
            // A cut may come at the first write of the open itself.
            ASSERT_TRUE(store.open(path) || vfs.isCut());
            const int steps = pick(1, 240);
            bool active = true;
            for (int step = 0; step < steps && !vfs.isCut(); ++step) {
                Clock::advance(kFrame);
                if (chance(0.02)) active = !active;
                if (active) {
                    writeCounter(store, ++written);
                    if (store.flush() && !vfs.isCut())
                        committed.emplace_back(Clock::now(), written);
                }
                // A scene change.
                if (chance(0.01)) store.checkpoint();
                store.syncLogIfDue();
            }
            if (vfs.isCut()) {
                ++(aim == 1 ? cutsAtWrites : cutsAtSyncs);
            } else {
                ++cutsAtMoments;
                vfs.cut();
            }
            cutAt = Clock::now();
            // The store closes with the power gone: nothing more reaches the disk.
        }
        ASSERT_TRUE(vfs.restart());
        std::error_code error;
        std::filesystem::remove(path + "-shm", error);

        UserDefault reader;
        if (!reader.open(path) || countLogLines("moved it to") > 0) {
            ++damaged;
            ADD_FAILURE() << "the store did not open undamaged";
            break;
        }
        const int counter = wholeCounter(reader);
        if (counter < 0) {
            ++torn;
            ADD_FAILURE() << "a commit reached the disk in part";
            break;
        }
        EXPECT_LE(counter, written) << "nothing no commit wrote";
        for (const auto& [madeAt, value] : committed) {
            if (value <= counter) continue;
            ++commitsLost;
            worstLoss = std::max(worstLoss, cutAt - madeAt);
            // Half a frame for the sums of frames that make up the clock.
            if (cutAt - madeAt > UserDefault::kLogSyncInterval + kFrame / 2) {
                ++tooOld;
                ADD_FAILURE() << "lost the commit of " << value << ", made " << cutAt - madeAt
                              << " s before the cut";
            }
        }
        // The next round goes on from what the disk kept.
        written = counter;
    }
    EXPECT_EQ(damaged, 0);
    EXPECT_EQ(torn, 0);
    EXPECT_EQ(tooOld, 0);
    EXPECT_GT(cutsAtWrites, 0);
    EXPECT_GT(cutsAtSyncs, 0);
    std::printf(
        "[ power    ] %d cuts (%d at a write, %d at a sync, %d at a moment between frames): %d "
        "damaged, %d torn; %d returned commits lost, the oldest made %.3f s before its cut\n",
        kCuts, cutsAtWrites, cutsAtSyncs, cutsAtMoments, damaged, torn, commitsLost, worstLoss);
}
