#include "achievements/AchivementCounting.h"

#include <initializer_list>

#include "achievements/AchivementCatalogue.h"
#include "achievements/AchivementKeys.h"
#include "achievements/AchivementProgress.h"
#include "platform/storage/UserDefault.h"
#include "shell/Booster.h"
#include "shell/Globals.h"
#include "shell/NativeInterface.h"
#include "shell/SaturatingInt.h"

namespace {

using platform::UserDefault;

// Lifetime achievements come before the single-run ones of the same event,
// so a single-run goal only counts once the pack's lifetime goal is done.
constexpr std::initializer_list<int> kCoinOrder = {1, 4, 10, 28, 35, 42, 43, 7, 29, 44};
constexpr std::initializer_list<int> kKilometerOrder = {2, 5, 8, 13, 20, 25, 34, 41, 14, 18, 26};
constexpr std::initializer_list<int> kBoosterOrder = {3, 11, 15, 30, 9, 12, 22, 32, 37};
constexpr std::initializer_list<int> kUsedBoosterOrder = {6, 23, 31, 45};

const Achivement* firstActive(std::initializer_list<int> order) {
    for (int id : order) {
        if (isAchivementActive(id)) return findAchivement(id);
    }
    return nullptr;
}

// The achievement that is active, or null.
const Achivement* active(int id) {
    return isAchivementActive(id) ? findAchivement(id) : nullptr;
}

bool isLifetime(const Achivement& achivement) {
    return achivement.kind == AchivementKind::Lifetime;
}

// These counters go out with the next flushing write of the store.
void bumpUnflushed(const char* key) {
    UserDefault& store = UserDefault::instance();
    store.setIntegerForKey(key, saturatingAdd(store.getIntegerForKey(key, 0), 1));
}

// Coins and distance share a shape: a lifetime counter that starts again
// when its achievement completes, or a test of the run's own value.
void countLifetimeOrRun(std::initializer_list<int> order, void (*add)(int), void (*reset)()) {
    const Achivement* achivement = firstActive(order);
    if (!achivement) return;
    if (isLifetime(*achivement)) add(1);
    if (!isAchivementReached(*achivement)) return;
    NativeInterface::unlockAchivement(achivement->id);
    if (isLifetime(*achivement)) reset();
}

}  // namespace

namespace AchivementCounting {

void coin() {
    countLifetimeOrRun(kCoinOrder, NativeInterface::addAchivementCoin,
                       NativeInterface::resetAchivementCoin);
}

void kilometer() {
    countLifetimeOrRun(kKilometerOrder, NativeInterface::addAchivementKilometers,
                       NativeInterface::resetAchivementKilometers);
}

void booster(int type) {
    if (!Booster::isBooster(type)) return;
    const Achivement* achivement = firstActive(kBoosterOrder);
    // An achievement of one booster type drops pickups of the others.
    if (!achivement || (achivement->boosterType != 0 && achivement->boosterType != type)) return;
    if (isLifetime(*achivement)) {
        NativeInterface::addAchivementBoosters(type, 1);
    } else {
        boosterCollect[type] += 1;
    }
    if (!isAchivementReached(*achivement)) return;
    NativeInterface::unlockAchivement(achivement->id);
    if (!isLifetime(*achivement)) return;
    for (int counter : Booster::kAll) {
        if (achivement->boosterType == 0 || achivement->boosterType == counter) {
            NativeInterface::resetAchivementBoosters(counter);
        }
    }
}

void usedBooster(int type) {
    if (!Booster::isBooster(type)) return;
    const Achivement* achivement = firstActive(kUsedBoosterOrder);
    if (!achivement) return;
    if (isLifetime(*achivement)) {
        NativeInterface::addAchivementUsedBoosters(type, 1);
    } else {
        boosterUsed[type] += 1;
    }
    if (!isAchivementReached(*achivement)) return;
    NativeInterface::unlockAchivement(achivement->id);
    if (!isLifetime(*achivement)) return;
    for (int counter : Booster::kAll) {
        NativeInterface::resetAchivementUsedBoosters(counter);
    }
}

void brickBreak() {
    const Achivement* achivement = active(33);
    if (!achivement) return;
    bumpUnflushed(kBrickBreakKey);
    if (isAchivementReached(*achivement)) NativeInterface::unlockAchivement(33);
}

void coinByMegnat() {
    const Achivement* achivement = active(36);
    if (!achivement) return;
    bumpUnflushed(kCountCoinByMegnatKey);
    if (isAchivementReached(*achivement)) NativeInterface::unlockAchivement(36);
}

void safeFromPushWiper() {
    const Achivement* achivement = active(16);
    if (!achivement) return;
    pushWiperCount += 1;
    if (isAchivementReached(*achivement)) NativeInterface::unlockAchivement(16);
}

void safeFromPullWiper() {
    const Achivement* achivement = active(21);
    if (!achivement) return;
    pullWiperCount += 1;
    if (isAchivementReached(*achivement)) NativeInterface::unlockAchivement(21);
}

void kilometerWithoutCoin() {
    const Achivement* achivement = active(39);
    if (!achivement || isCollectCoin) return;
    bumpUnflushed(kRunKilometerWithoutCoinKey);
    if (isAchivementReached(*achivement)) NativeInterface::unlockAchivement(39);
}

// All three need a run that has seen no booster so far, so such a run counts
// for none of them; otherwise the first active one takes the frame.
void kilometerWithoutBooster() {
    if (isCollectBooster) return;
    if (const Achivement* lifetime = active(17)) {
        bumpUnflushed(kRunKilometerWithoutBoosterKey);
        if (isAchivementReached(*lifetime)) NativeInterface::unlockAchivement(17);
        return;
    }
    if (const Achivement* run = active(19)) {
        if (isAchivementReached(*run)) NativeInterface::unlockAchivement(19);
        return;
    }
    if (const Achivement* longRun = active(38)) {
        if (isAchivementReached(*longRun)) NativeInterface::unlockAchivement(38);
    }
}

void kilometerWithCoin() {
    const Achivement* achivement = active(40);
    if (achivement && !isCoinMiss && isAchivementReached(*achivement))
        NativeInterface::unlockAchivement(40);
}

}  // namespace AchivementCounting
