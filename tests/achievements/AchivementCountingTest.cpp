// The run's events against the store: each case puts the catalogue into a
// state, fires events and compares every key (and run value) that changed.

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "AchivementFixture.h"
#include "achievements/AchivementCounting.h"
#include "achievements/AchivementProgress.h"
#include "achievements/AchivementStoreRules.h"
#include "gameplay/PlayArea.h"
#include "platform/runtime/Director.h"
#include "platform/storage/UserDefault.h"
#include "shell/Globals.h"
#include "shell/NativeInterface.h"
#include "support/TemporaryStore.h"

using namespace achievements_test;
using platform::Director;
namespace count = AchivementCounting;
namespace store = AchivementStoreRules;

namespace {

// What a new run clears, as the play layer's set-up does.
void newRun() {
    // Only the run's globals go back to zero here. Counters kept in the store stay as they are, so
    // achivementCoin carries on into the next run while pushWiperCount starts again.
    totalScore = totalCoin = 0;
    // The booster types are 1 to 4, the ones state() reads; slot 0 is cleared along with them.
    for (int type = 0; type < 5; ++type) boosterCollect[type] = boosterUsed[type] = 0;
    pushWiperCount = pullWiperCount = 0;
    // These flags shut out achievements for the rest of a run. Were isCoinMiss left set, a coin
    // missed in one run would still hold back id 40 in the next, which a case in kFrameCases
    // checks.
    isCollectCoin = isCollectBooster = isCoinMiss = false;
}

// Takes a std::function so that a counting function such as count::coin and a lambda can both be
// passed; a count of zero or less fires nothing.
void repeat(int times, const std::function<void()>& event) {
    for (int i = 0; i < times; ++i) event();
}

// Fires one pickup per entry, in the order given. Going by the cases, 1 is a magnet, 2 a slowmo, 3
// a bullet and 4 a shield. The order can matter: an achievement completed halfway through the list
// changes what the later entries count toward.
void boosters(std::initializer_list<int> types) {
    for (int type : types) count::booster(type);
}

// The same type numbers as for boosters(), but for boosters spent, which have counters of their
// own: achivementUsedBoosters_N in the store and boosterUsed in the run.
void used(std::initializer_list<int> types) {
    for (int type : types) count::usedBooster(type);
}

// The four distance hooks of one frame, in their order.
void frame() {
    // The hooks depend on different flags and open achievements, so one frame may move several
    // counters or none. In pack 1 only this first hook has anything to count, as the last case of
    // kFrameCases shows.
    count::kilometer();
    count::kilometerWithoutCoin();
    count::kilometerWithoutBooster();
    count::kilometerWithCoin();
}

// An integer put in the store before the events, mostly to start a counter just short of its goal:
// achivementCoin at 49 lets a single coin reach 50.
struct Stored {
    const char* key;
    int value;
};

// One row of the tables below: the state to set up, the events to fire, and the complete list of
// what may differ afterwards. A change missing from the list fails the case just as a wrong value
// does.
struct WalkCase {
    const char* name;
    // The ids used in the cases fit three to a pack, pack n holding 3n-2 to 3n: pack 11 has 31 to
    // 33. Pack 16 therefore stands for all 45 being done.
    int pack;                   // the packs before it completed, packs up to it open
    std::vector<int> complete;  // further ids already completed
    std::vector<Stored> stored;
    // May be nullptr when the case needs no run values; check() tests for that. The events below
    // are called without such a test and must be set.
    std::function<void()> run;  // the run's values before the events
    std::function<void()> events;
    // Holds the value after the events, not the amount added, and store values carry their type,
    // as in "int 1" or "bool true". A key that did not exist before counts as changed even when it
    // is written as 0: 500 frames from a fresh store leave achivementKilometers at "int 0", and
    // the case has to list it.
    StoreSnapshot changes;  // store keys and run values ("run ...") that change
};

class CountingTest : public AchivementTest {
  protected:
    // The store plus the run values the counting writes.
    StoreSnapshot state() const {
        // totalScore, totalCoin and the three flags are not added here, since the cases set them
        // as input; a change to one of them would not show up in a comparison.
        StoreSnapshot values = snapshot();
        for (int type = 1; type <= 4; ++type) {
            const std::string suffix = std::string(" ").append(std::to_string(type));
            // The "run " prefix keeps these entries apart from the store's keys, and the bare
            // number, without "int", matches what the tables write for run values.
            values["run boosterCollect" + suffix] = std::to_string(boosterCollect[type]);
            values["run boosterUsed" + suffix] = std::to_string(boosterUsed[type]);
        }
        values["run pushWiperCount"] = std::to_string(pushWiperCount);
        values["run pullWiperCount"] = std::to_string(pullWiperCount);
        return values;
    }

    void check(const std::vector<WalkCase>& cases) {
        for (const WalkCase& c : cases) check(c);
    }
    // Each case builds its whole state from a fresh installation, so the rows of a table do not
    // depend on their order or on what an earlier row left behind.
    void check(const WalkCase& c) {
        // Adds the case's name to a failure message, which would otherwise give only the line of
        // the shared comparison.
        SCOPED_TRACE(c.name);
        freshInstallation();
        reachPack(c.pack);
        complete(c.complete);
        // Written after the packs and ids are in place, so that the counters the case asks for are
        // the ones the events meet.
        for (const Stored& s : c.stored) storeInt(s.key, s.value);
        if (c.run) c.run();
        // Taken after all the set-up, so that only the effects of the events appear in the
        // difference. Taken any earlier, the completed ids and preset counters would be reported
        // as changes too.
        StoreSnapshot before = state();
        c.events();
        EXPECT_EQ(differences(before, state()), c.changes);
    }
};

// clang-format off
const std::vector<WalkCase> kCoinAndDistanceCases = {
    {"first coin of a fresh installation", 1, {}, {}, nullptr,
     count::coin,
     {{"achivementCoin", "int 1"}}},
    {"the 50th coin completes id 1 and restarts the counter", 1, {}, {{"achivementCoin", 49}}, nullptr,
     count::coin,
     {{"achivement_1", "bool true"}, {"achivementCoin", "int 0"}}},
    {"coins after id 1 add nothing while pack 1 is open", 1, {1}, {}, [] { totalCoin = 100; },
     [] { repeat(5, count::coin); },
     {}},
    {"single-run id 7 completes when the run has 60 coins", 3, {}, {}, [] { totalCoin = 60; },
     count::coin,
     {{"achivement_7", "bool true"}}},
    {"single-run id 7 waits below 60", 3, {}, {}, [] { totalCoin = 59; },
     count::coin,
     {}},
    {"pack 10: id 29 is not counted while id 28 is open", 10, {}, {}, [] { totalCoin = 250; },
     count::coin,
     {{"achivementCoin", "int 1"}}},
    {"pack 10: id 29 once id 28 is done", 10, {28}, {}, [] { totalCoin = 200; },
     count::coin,
     {{"achivement_29", "bool true"}}},
    {"pack 15: the 1000th coin completes id 43", 15, {}, {{"achivementCoin", 999}}, [] { totalCoin = 400; },
     count::coin,
     {{"achivement_43", "bool true"}, {"achivementCoin", "int 0"}}},
    {"500 frames complete id 2 (125 KM shown)", 1, {}, {}, nullptr,
     [] { repeat(500, count::kilometer); },
     {{"achivement_2", "bool true"}, {"achivementKilometers", "int 0"}}},
    {"499 frames do not", 1, {}, {}, nullptr,
     [] { repeat(499, count::kilometer); },
     {{"achivementKilometers", "int 499"}}},
    {"pack 5: a 1000 KM run does not complete id 14 while id 13 is open", 5, {}, {}, [] { totalScore = 1000; },
     count::kilometer,
     {{"achivementKilometers", "int 1"}}},
    {"pack 5: once id 13 is done the next frame completes id 14", 5, {13}, {}, [] { totalScore = 1000; },
     count::kilometer,
     {{"achivement_14", "bool true"}}},
    {"pack 9: id 26 only after id 25", 9, {}, {{"achivementKilometers", 9999}}, [] { totalScore = 2500; },
     [] { repeat(2, count::kilometer); },
     {{"achivement_25", "bool true"}, {"achivementKilometers", "int 0"}, {"achivement_26", "bool true"}}},
};

// Two kinds of counter appear here. Those in the store are reset on completion: for id 3 one
// stored magnet plus one bullet makes 2, and all four go to 0, while id 11 resets the bullets
// alone and leaves 7 magnets untouched. Those in the run keep their value after completion. What
// the open ids do not ask for is dropped, so the magnet among the shields of id 37 leaves no
// trace.
const std::vector<WalkCase> kBoosterCases = {
    {"a pickup counts toward id 3 by its own type", 1, {}, {}, nullptr,
     [] { boosters({2}); },
     {{"achivementBoosters_2", "int 1"}}},
    {"the second pickup completes id 3 and resets all four counters", 1, {}, {{"achivementBoosters_1", 1}}, nullptr,
     [] { boosters({3}); },
     {{"achivement_3", "bool true"}, {"achivementBoosters_1", "int 0"}, {"achivementBoosters_2", "int 0"},
      {"achivementBoosters_3", "int 0"}, {"achivementBoosters_4", "int 0"}}},
    {"pack 4: a magnet while id 11 is active counts nothing at all", 4, {}, {}, nullptr,
     [] { boosters({1}); },
     {}},
    {"pack 4: the second bullet completes id 11 and resets only its counter", 4, {},
     {{"achivementBoosters_3", 1}, {"achivementBoosters_1", 7}}, nullptr,
     [] { boosters({3}); },
     {{"achivement_11", "bool true"}, {"achivementBoosters_3", "int 0"}}},
    {"pack 4: after id 11, every type counts toward id 12 in the run", 4, {11}, {}, nullptr,
     [] { boosters({1, 2, 3, 4, 4}); },
     {{"achivement_12", "bool true"}, {"run boosterCollect 1", "1"}, {"run boosterCollect 2", "1"},
      {"run boosterCollect 3", "1"}, {"run boosterCollect 4", "2"}}},
    {"pack 3: id 9 drops a slowmo and takes two magnets", 3, {}, {}, nullptr,
     [] { boosters({2, 1, 1}); },
     {{"achivement_9", "bool true"}, {"run boosterCollect 1", "2"}}},
    {"pack 5: id 15 counts slowmos only", 5, {}, {{"achivementBoosters_2", 4}}, nullptr,
     [] { boosters({4, 2}); },
     {{"achivement_15", "bool true"}, {"achivementBoosters_2", "int 0"}}},
    {"pack 11: one pickup of each type completes id 32", 11, {}, {}, nullptr,
     [] { boosters({1, 2, 3, 4}); },
     {{"achivement_32", "bool true"}, {"run boosterCollect 1", "1"}, {"run boosterCollect 2", "1"},
      {"run boosterCollect 3", "1"}, {"run boosterCollect 4", "1"}}},
    {"pack 11: two magnets, a slowmo and a bullet do not", 11, {}, {}, nullptr,
     [] { boosters({1, 1, 2, 3}); },
     {{"run boosterCollect 1", "2"}, {"run boosterCollect 2", "1"}, {"run boosterCollect 3", "1"}}},
    {"pack 13: the fifth shield in a run completes id 37", 13, {}, {}, nullptr,
     [] { boosters({4, 4, 1, 4, 4, 4}); },
     {{"achivement_37", "bool true"}, {"run boosterCollect 4", "5"}}},
    {"a type outside 1..4 is ignored", 1, {}, {}, nullptr,
     [] { boosters({0, 5, -1}); },
     {}},
    {"pack 2: four used boosters complete id 6 and reset the used counters", 2, {}, {}, nullptr,
     [] { used({1, 1, 2, 4}); },
     {{"achivement_6", "bool true"}, {"achivementUsedBoosters_1", "int 0"}, {"achivementUsedBoosters_2", "int 0"},
      {"achivementUsedBoosters_3", "int 0"}, {"achivementUsedBoosters_4", "int 0"}}},
    {"pack 8: used boosters count toward id 23 by type", 8, {}, {}, nullptr,
     [] { used({3, 3, 1}); },
     {{"achivementUsedBoosters_3", "int 2"}, {"achivementUsedBoosters_1", "int 1"}}},
    {"pack 11: using all four in a run completes id 31", 11, {}, {}, nullptr,
     [] { used({4, 3, 2, 1}); },
     {{"achivement_31", "bool true"}, {"run boosterUsed 1", "1"}, {"run boosterUsed 2", "1"},
      {"run boosterUsed 3", "1"}, {"run boosterUsed 4", "1"}}},
    {"pack 15: ten used in a run complete id 45", 15, {}, {}, nullptr,
     [] { repeat(10, [] { used({2}); }); },
     {{"achivement_45", "bool true"}, {"run boosterUsed 2", "10"}}},
    {"a used type outside 1..4 is ignored", 11, {}, {}, nullptr,
     [] { used({9}); },
     {}},
};

// Unlike achivementCoin, brickBreak and countCoinByMegnat are not reset on completion: they stay
// at 50 and 100. The dodges are counted in the run alone, so four, a new run and one more give 1
// and not 5.
const std::vector<WalkCase> kSingleCounterCases = {
    {"pack 11: a broken brick counts toward id 33", 11, {}, {}, nullptr,
     count::brickBreak,
     {{"brickBreak", "int 1"}}},
    {"pack 11: the 50th completes it", 11, {}, {{"brickBreak", 49}}, nullptr,
     count::brickBreak,
     {{"brickBreak", "int 50"}, {"achivement_33", "bool true"}}},
    {"pack 10: bricks are not counted before pack 11 opens", 10, {}, {}, nullptr,
     count::brickBreak,
     {}},
    {"pack 12: the 100th magnet coin completes id 36", 12, {}, {{"countCoinByMegnat", 99}}, nullptr,
     count::coinByMegnat,
     {{"countCoinByMegnat", "int 100"}, {"achivement_36", "bool true"}}},
    {"pack 6: four push dodges in one run and one in the next leave id 16 open", 6, {}, {}, nullptr,
     [] { repeat(4, count::safeFromPushWiper); newRun(); count::safeFromPushWiper(); },
     {{"run pushWiperCount", "1"}}},
    {"pack 6: five in one run complete it", 6, {}, {}, nullptr,
     [] { repeat(5, count::safeFromPushWiper); },
     {{"achivement_16", "bool true"}, {"run pushWiperCount", "5"}}},
    {"pack 7: five pull dodges complete id 21", 7, {}, {}, nullptr,
     [] { repeat(5, count::safeFromPullWiper); },
     {{"achivement_21", "bool true"}, {"run pullWiperCount", "5"}}},
    {"pack 6: pull dodges are not counted before pack 7", 6, {}, {}, nullptr,
     [] { repeat(5, count::safeFromPullWiper); },
     {}},
};

// Ids 17 and 39 count frames in the store, one for each call, and stop once the run's flag is set.
// Ids 19, 38 and 40 keep no counter: they compare totalScore with a distance, 1000, 2000 and 500,
// while the flag is clear. After the 1000th frame RunKilometerWithoutBooster stays at 1000.
const std::vector<WalkCase> kFrameCases = {
    {"pack 6: frames before the run's first booster count toward id 17", 6, {}, {}, nullptr,
     [] { repeat(3, count::kilometerWithoutBooster); },
     {{"RunKilometerWithoutBooster", "int 3"}}},
    {"pack 6: a run that has seen a booster adds nothing", 6, {}, {}, [] { isCollectBooster = true; },
     [] { repeat(3, count::kilometerWithoutBooster); },
     {}},
    {"pack 6: the 1000th frame completes id 17", 6, {}, {{"RunKilometerWithoutBooster", 999}}, nullptr,
     count::kilometerWithoutBooster,
     {{"RunKilometerWithoutBooster", "int 1000"}, {"achivement_17", "bool true"}}},
    {"pack 7: id 19 completes in a booster-free run of 1000 KM", 7, {}, {}, [] { totalScore = 1000; },
     count::kilometerWithoutBooster,
     {{"achivement_19", "bool true"}}},
    {"pack 7: but not once a booster was collected or used", 7, {}, {},
     [] { totalScore = 1500, isCollectBooster = true; },
     count::kilometerWithoutBooster,
     {}},
    {"pack 13: id 38 in a booster-free run of 2000 KM", 13, {}, {}, [] { totalScore = 2000; },
     count::kilometerWithoutBooster,
     {{"achivement_38", "bool true"}}},
    {"pack 13: frames without a coin count toward id 39", 13, {}, {}, nullptr,
     [] { repeat(2, count::kilometerWithoutCoin); },
     {{"RunKilometerWithoutCoin", "int 2"}}},
    {"pack 13: not after the run's first coin", 13, {}, {}, [] { isCollectCoin = true; },
     count::kilometerWithoutCoin,
     {}},
    {"pack 14: id 40 after 500 KM without a missed coin", 14, {}, {}, [] { totalScore = 500; },
     count::kilometerWithCoin,
     {{"achivement_40", "bool true"}}},
    {"pack 14: a coin missed in this run prevents it", 14, {}, {}, [] { totalScore = 800, isCoinMiss = true; },
     count::kilometerWithCoin,
     {}},
    {"pack 14: a coin missed in the previous run does not", 14, {}, {}, [] { isCoinMiss = true; },
     [] { count::kilometerWithCoin(); newRun(); totalScore = 500; count::kilometerWithCoin(); },
     {{"achivement_40", "bool true"}}},
    {"pack 1: a whole frame of a long run counts distance only", 1, {}, {}, [] { totalScore = 2000; },
     frame,
     {{"achivementKilometers", "int 1"}}},
};

// The two counters follow different rules. boosterBuyCounter grows by the number bought even
// before pack 8 opens, and its goal of 10 is tested at a purchase: 12 bought early complete id 24
// only when the next one makes 13. boosterUpgradeCounter moves only while id 27 is open, so
// earlier upgrades are lost to it.
const std::vector<WalkCase> kStoreCases = {
    {"pack 8: with 12 bought before it opened, id 24 completes at the next purchase", 8, {22, 23},
     {{"boosterBuyCounter", 12}}, nullptr,
     [] { store::boostersBought(1); },
     {{"boosterBuyCounter", "int 13"}, {"achivement_24", "bool true"}}},
    {"purchases count before pack 8 opens", 7, {}, {}, nullptr,
     [] { repeat(6, [] { store::boostersBought(2); }); },
     {{"boosterBuyCounter", "int 12"}}},
    {"pack 8: five purchases of 2 complete id 24 on the fifth", 8, {}, {}, nullptr,
     [] { repeat(5, [] { store::boostersBought(2); }); },
     {{"boosterBuyCounter", "int 10"}, {"achivement_24", "bool true"}}},
    {"upgrades before pack 9 opens are not counted", 8, {}, {}, nullptr,
     [] { repeat(3, store::boosterUpgraded); },
     {}},
    {"pack 9: the fifth upgrade completes id 27", 9, {}, {{"boosterUpgradeCounter", 4}}, nullptr,
     store::boosterUpgraded,
     {{"boosterUpgradeCounter", "int 5"}, {"achivement_27", "bool true"}}},
    {"pack 9: upgrades after id 27 are not counted", 9, {27}, {}, nullptr,
     store::boosterUpgraded,
     {}},
};
// clang-format on

}  // namespace

// Lifetime goals count in the store and restart at 0 on completion; single-run goals read
// totalCoin or totalScore. Within a pack some ids wait for others: with 9999 frames stored in pack
// 9, the first frame completes id 25 and the second, seeing a 2500 KM run, id 26.
TEST_F(CountingTest, CoinsAndDistance) {
    check(kCoinAndDistanceCases);
}

TEST_F(CountingTest, CollectedAndUsedBoosters) {
    check(kBoosterCases);
}

TEST_F(CountingTest, BricksMagnetCoinsAndDodges) {
    check(kSingleCounterCases);
}

TEST_F(CountingTest, FramesWithoutBoostersCoinsOrMisses) {
    check(kFrameCases);
}

TEST_F(CountingTest, StorePurchasesAndUpgrades) {
    check(kStoreCases);
}

TEST_F(CountingTest, NothingCountsOnceEveryPackIsDone) {
    // The run values lie above every single-run goal in the tables, so an id still being counted
    // would complete. The empty list of changes also demands that the run's booster and dodge
    // counters stand still.
    check({"pack 16",
           16,
           {},
           {},
           [] { totalScore = 5000, totalCoin = 500; },
           [] {
               repeat(10, [] {
                   count::coin();
                   count::coinByMegnat();
                   boosters({1, 2, 3, 4});
                   used({1, 2, 3, 4});
                   count::brickBreak();
                   count::safeFromPushWiper();
                   count::safeFromPullWiper();
                   frame();
               });
           },
           {}});
    // check() leaves the store as the case ended, so this reads the same state: the pack number
    // must not move past 16 either.
    EXPECT_EQ(storedInt("currentAchivement"), 16);
}

// Counters that the counting writes without a flush of their own go out
// with the next flushing write, so a game that ends before one loses them.
TEST_F(CountingTest, DirectCountersWaitForTheNextFlush) {
    // Pack 11 is where id 33 opens; in an earlier pack the bricks would not be counted at all and
    // the test would prove nothing.
    reachPack(11);
    endProcessAfter([] {
        count::brickBreak();
        count::brickBreak();
        count::coin();  // not active in pack 11 beyond its lifetime ids: flushes nothing
    });
    // Two bricks were counted, but only in memory, so the next start finds none of them.
    EXPECT_EQ(storedInt("brickBreak"), 0);
    endProcessAfter([] {
        count::brickBreak();
        count::usedBooster(1);     // counts toward id 31 in the run only
        // Buying writes boosterBuyCounter with a flush, which carries the waiting brickBreak out
        // with it.
        store::boostersBought(1);  // flushes
    });
    // One and not three: the two bricks of the first process are gone, and the second began again
    // from 0.
    EXPECT_EQ(storedInt("brickBreak"), 1);
}

// The play layer reports its frames to the counting: with id 2 active every
// frame of a run adds one to the distance counter.
TEST_F(CountingTest, ARunReportsEveryFrame) {
    Director::instance().replaceScene(PlayArea::createScene());
    // Lets the new scene take over before the starting value is read, so that frames spent on the
    // change do not blur the count.
    stepFrames(2);
    const int before = storedInt("achivementKilometers");
    // Thirty frames stay far below the 500 at which id 2 completes and its counter drops back to
    // 0, which would break the sum below.
    stepFrames(30);
    EXPECT_EQ(storedInt("achivementKilometers"), before + 30);
    EXPECT_EQ(storedInt("RunKilometerWithoutBooster"), 0) << "id 17 is not open yet";
}

// Which achievements are counted is asked many times a frame and remembered
// between writes; every way the store can change under it must show at once.
TEST_F(CountingTest, ActivityFollowsEveryChangeOfTheStore) {
    using platform::UserDefault;
    struct Case {
        const char* name;
        int pack;
        std::vector<int> complete;
        int id;
        // The stored type matters as well as the value. An int 1 under achivement_1 does not count
        // as completed, so the id is active again, and the string "true" under achivement_Pack1
        // does not count as an open pack.
        std::function<void()> change;
        bool activeAfter;
    };
    // Declared before the cases because one of their lambdas holds a reference to it. A failed
    // ASSERT_TRUE in that lambda leaves only the lambda, and the loop goes on to its own check.
    testing_support::TemporaryStore otherFile("kelvara-achievements-other");
    // clang-format off
    const std::vector<Case> cases = {
        {"unlocked through the bridge", 1, {}, 1, [] { NativeInterface::unlockAchivement(1); }, false},
        {"unlocked by a write of the key", 1, {}, 2,
         [] { UserDefault::instance().setBoolForKey("achivement_2", true); }, false},
        {"a completed id rewritten as an int counts again", 1, {1}, 1,
         [] { UserDefault::instance().setIntegerForKey("achivement_1", 1); }, true},
        {"a pack opened by a write of the key", 1, {}, 4,
         [] { UserDefault::instance().setBoolForKey("achivement_Pack2", true); }, true},
        {"the pack's flag rewritten as a string", 1, {}, 3,
         [] { UserDefault::instance().setStringForKey("achivement_Pack1", "true"); }, false},
        {"the store closed", 1, {}, 1, [] { UserDefault::instance().close(); }, false},
        {"another store opened", 1, {}, 1, [&] { ASSERT_TRUE(otherFile.open()); }, false},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Needed for every case, since an earlier one may have closed the store or opened another
        // file in its place.
        freshInstallation();
        reachPack(c.pack);
        complete(c.complete);
        // This first question also makes the answer a remembered one. Without it the question
        // after the change would be worked out afresh, and a stale answer could go unnoticed.
        const bool activeBefore = isAchivementActive(c.id);
        // Guards the table itself: if the id already had the expected state, the last check would
        // pass without the change having done anything.
        ASSERT_NE(activeBefore, c.activeAfter) << "the change must matter";
        c.change();
        EXPECT_EQ(isAchivementActive(c.id), c.activeAfter);
    }
}
