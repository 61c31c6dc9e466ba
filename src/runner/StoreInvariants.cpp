/*
 * Reads the game's progress into a plain snapshot and compares two such snapshots. The reading
 * goes through the game's own accessors, while the comparison touches no store, so it depends only
 * on its arguments. A caller keeps the previous snapshot, takes a new one and passes both; the
 * text lines that come back are the findings, and an empty list means that none were found.
 */
#include "runner/StoreInvariants.h"

#include "achievements/AchivementKeys.h"
#include "platform/storage/UserDefault.h"
#include "shell/NativeInterface.h"

namespace {

// Indexed by booster type, so the order of the names has to follow Booster::Type.
constexpr const char* kBoosterNames[Booster::kArrayLength] = {"", "magnet", "slowmo", "bullet",
                                                              "shield"};

}  // namespace

StoreSnapshot takeStoreSnapshot() {
    StoreSnapshot now;
    now.coins = NativeInterface::GetCoin();
    for (int type : Booster::kAll) now.boosterStock[type] = NativeInterface::GetBooster(type);
    // Ids and packs count from 1; the arrays have one slot more than that, and slot 0 keeps its
    // default false.
    for (int id = 1; id <= StoreSnapshot::kAchivements; ++id) {
        now.unlocked[id] = NativeInterface::isAchivementUnlock(id);
    }
    for (int pack = 1; pack <= StoreSnapshot::kPacks; ++pack) {
        now.packOpen[pack] = NativeInterface::isUnableAchivementPack(pack);
    }
    now.currentAchivement =
        platform::UserDefault::instance().getIntegerForKey(kCurrentAchivementKey, 0);
    return now;
}

std::vector<std::string> storeViolations(const StoreSnapshot* before, const StoreSnapshot& after) {
    std::vector<std::string> found;
    if (after.coins < 0) found.push_back("coin balance " + std::to_string(after.coins));
    for (int type : Booster::kAll) {
        if (after.boosterStock[type] < 0) {
            found.push_back(std::string(kBoosterNames[type]) + " stock " +
                            std::to_string(after.boosterStock[type]));
        }
    }
    if (!before) return found;
    for (int id = 1; id <= StoreSnapshot::kAchivements; ++id) {
        // Only a change from set to unset counts: a flag that is newly set passes.
        if (before->unlocked[id] && !after.unlocked[id]) {
            found.push_back("achievement " + std::to_string(id) + " is no longer complete");
        }
    }
    for (int pack = 1; pack <= StoreSnapshot::kPacks; ++pack) {
        if (before->packOpen[pack] && !after.packOpen[pack]) {
            found.push_back("pack " + std::to_string(pack) + " is no longer open");
        }
    }
    // Staying on the same pack is fine: 3 to 3 or 3 to 4 passes, 4 to 3 is reported.
    if (after.currentAchivement < before->currentAchivement) {
        found.push_back("currentAchivement went back from " +
                        std::to_string(before->currentAchivement) + " to " +
                        std::to_string(after.currentAchivement));
    }
    return found;
}
