/*
 * Works out where an achievement stands from saved counters and the run's global tallies. The
 * entry's measure picks one source for its number, and the completion test, the label and the
 * percentage are all built on that number. Whether an achievement is being counted is a separate
 * question, answered from a table of flags that is filled again when the store's flag revision
 * moves.
 */
#include "achievements/AchivementProgress.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <iterator>
#include <optional>

#include "achievements/AchivementKeys.h"
#include "platform/storage/UserDefault.h"
#include "shell/Booster.h"
#include "shell/Globals.h"
#include "shell/NativeInterface.h"
#include "shell/SaturatingInt.h"

namespace {

// A key that was never written reads as 0, so counters need no setting up.
int stored(const char* key) {
    return platform::UserDefault::instance().getIntegerForKey(key, 0);
}

// One counter when the achievement names a booster type, else all four summed.
template <class Counter>
int boosterCount(int boosterType, Counter counter) {
    // Type 0 stands for no particular booster. The sum saturates, so large counters stop at the
    // top of the int range instead of wrapping to a negative value that would miss the target.
    if (boosterType != 0) return counter(boosterType);
    int sum = 0;
    for (int type : Booster::kAll) sum = saturatingAdd(sum, counter(type));
    return sum;
}

// The array is indexed by booster type, not by position in kAll, so slots that belong to no listed
// type are left out. Counts of 3, 0, 1 and 0 for the four types give 2.
int typesAtLeastOnce(const int (&perType)[Booster::kArrayLength]) {
    return static_cast<int>(std::count_if(std::begin(Booster::kAll), std::end(Booster::kAll),
                                          [&](Booster::Type type) { return perType[type] >= 1; }));
}

// Which achievements are being counted, asked many times in every frame of a
// run: read again from the store only once it has written a bool, since
// unlocks and pack openings are bools and the store stays the one truth.
class ActiveAchivements {
  public:
    bool contains(int id) {
        const UserDefault& store = platform::UserDefault::instance();
        // An empty optional differs from every number, so the first question fills the table even
        // when the revision is still 0.
        if (readAt_ != store.flagRevision()) {
            for (int each = 1; each <= kAchivementCount; ++each)
                active_[each] = readFromStore(each);
            readAt_ = store.flagRevision();
        }
        // The range test comes before the index: an id of 0 or past the last one answers false
        // instead of reading outside the array.
        return id >= 1 && id <= kAchivementCount && active_[id];
    }

  private:
    using UserDefault = platform::UserDefault;

    // The lookup comes first, so an id without a catalogue entry gives false before its pack is
    // read.
    static bool readFromStore(int id) {
        const Achivement* achivement = findAchivement(id);
        return achivement && !NativeInterface::isAchivementUnlock(id) &&
               NativeInterface::isUnableAchivementPack(achivement->pack);
    }

    // One slot more than there are achievements, so an id is its own index and slot 0 stays false.
    std::array<bool, kAchivementCount + 1> active_{};
    std::optional<uint64_t> readAt_;
};

}  // namespace

int currentAchivement() {
    return stored(kCurrentAchivementKey);
}

bool isAchivementActive(int id) {
    static ActiveAchivements active;
    return active.contains(id);
}

bool isAchivementPackComplete(int pack) {
    // The pack in progress can be 16, past the last pack; this answers false before row ids are
    // worked out from it.
    if (!findAchivementPack(pack)) return false;
    for (int row = 1; row <= 3; ++row) {
        if (!NativeInterface::isAchivementUnlock(achivementIdOf(pack, row))) return false;
    }
    return true;
}

int measuredAchivementValue(const Achivement& a) {
    using M = AchivementMeasure;
    // There is no default case, so a compiler that warns about unhandled enumerators points out a
    // measure added without a source here.
    switch (a.measure) {
        case M::Coins:
            return NativeInterface::getAchivementCoin();
        case M::Kilometers:
            return NativeInterface::getAchivementKilometers();
        case M::CollectedBoosters:
            return boosterCount(a.boosterType, NativeInterface::getAchivementBoosters);
        case M::UsedBoosters:
            return boosterCount(a.boosterType, NativeInterface::getAchivementUsedBoosters);
        case M::RunWithoutBooster:
            return stored(kRunKilometerWithoutBoosterKey);
        case M::RunWithoutCoin:
            return stored(kRunKilometerWithoutCoinKey);
        case M::BricksBroken:
            return stored(kBrickBreakKey);
        case M::CoinsByMegnet:
            return stored(kCountCoinByMegnatKey);
        case M::BoostersBought:
            return stored(kBoosterBuyCounterKey);
        case M::BoosterUpgrades:
            return stored(kBoosterUpgradeCounterKey);
        case M::RunCoins:
            return totalCoin;
        case M::RunDistance:
            return totalScore;
        case M::RunCollected:
            return boosterCount(a.boosterType, [](int type) { return boosterCollect[type]; });
        // Counts different types, not pieces: five boosters of one type measure 1 here.
        case M::RunCollectedTypes:
            return typesAtLeastOnce(boosterCollect);
        case M::RunUsed:
            return boosterCount(a.boosterType, [](int type) { return boosterUsed[type]; });
        case M::RunUsedTypes:
            return typesAtLeastOnce(boosterUsed);
        case M::RunPushWiperDodges:
            return pushWiperCount;
        case M::RunPullWiperDodges:
            return pullWiperCount;
    }
    return 0;
}

bool isAchivementReached(const Achivement& a) {
    return measuredAchivementValue(a) >= a.target;
}

int shownAchivementValue(const Achivement& a) {
    return a.kind == AchivementKind::Lifetime ? measuredAchivementValue(a) : 0;
}

std::string achivementProgressLabel(const Achivement& a) {
    // Once completed, the target replaces the value: a single-run value would show 0 again, and a
    // lifetime counter may have run past it, as with 130 for a target of 100.
    int shown = NativeInterface::isAchivementUnlock(a.id) ? a.target : shownAchivementValue(a);
    return std::to_string(shown) + "/" + std::to_string(a.target);
}

int achivementProgressPercent(const Achivement& a) {
    if (NativeInterface::isAchivementUnlock(a.id)) return 100;
    // Widened before multiplying, since a value above 21,474,836 times 100 does not fit a 32-bit
    // int. The division drops the remainder, so 2 of 3 gives 66. The target must not be 0.
    long long percent = static_cast<long long>(shownAchivementValue(a)) * 100 / a.target;
    return static_cast<int>(std::clamp(percent, 0LL, 100LL));
}
