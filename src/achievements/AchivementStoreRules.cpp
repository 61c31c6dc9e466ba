/*
 * Counts the store's purchases and upgrades and completes the achievement that goes with each; the
 * counter is saved before the test, which reads it back from the progress store.
 */
#include "achievements/AchivementStoreRules.h"

#include "achievements/AchivementCatalogue.h"
#include "achievements/AchivementKeys.h"
#include "achievements/AchivementProgress.h"
#include "platform/storage/UserDefault.h"
#include "shell/NativeInterface.h"
#include "shell/SaturatingInt.h"

namespace {

constexpr int kBuyBoosters = 24;
constexpr int kUpgradeBoosters = 27;

// The count stops at the int limit instead of wrapping, and is flushed at once rather than left
// for a later commit.
void addAndFlush(const char* key, int n) {
    platform::UserDefault& store = platform::UserDefault::instance();
    store.setIntegerForKey(key, saturatingAdd(store.getIntegerForKey(key, 0), n));
    store.flush();
}

void unlockWhenReached(int id) {
    // The id must be in the catalogue, as the lookup's result is dereferenced directly.
    if (isAchivementReached(*findAchivement(id))) NativeInterface::unlockAchivement(id);
}

}  // namespace

namespace AchivementStoreRules {

void boostersBought(int count) {
    addAndFlush(kBoosterBuyCounterKey, count);
    if (isAchivementActive(kBuyBoosters)) unlockWhenReached(kBuyBoosters);
}

void boosterUpgraded() {
    if (!isAchivementActive(kUpgradeBoosters)) return;
    addAndFlush(kBoosterUpgradeCounterKey, 1);
    unlockWhenReached(kUpgradeBoosters);
}

}  // namespace AchivementStoreRules
