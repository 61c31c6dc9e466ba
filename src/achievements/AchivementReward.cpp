#include "achievements/AchivementReward.h"

#include "achievements/AchivementCatalogue.h"
#include "achievements/AchivementKeys.h"
#include "achievements/AchivementProgress.h"
#include "platform/storage/UserDefault.h"
#include "shell/NativeInterface.h"

namespace {

using platform::UserDefault;

int rewardDue() {
    int pack = UserDefault::instance().getIntegerForKey(kAchivementRewardDueKey, 0);
    return findAchivementPack(pack) ? pack : 0;
}

}  // namespace

PopupPack takePopupPack() {
    if (int due = rewardDue()) {
        // The game ended between the opening's two writes: finish it.
        if (currentAchivement() <= due) NativeInterface::unableAchivementPack(due + 1);
        return {due, true};
    }
    int current = currentAchivement();
    if (!isAchivementPackComplete(current)) return {current, false};
    // Written without a flush of its own: the opening's first flush stores it
    // with the next pack's flag, so the pack is never passed with its reward
    // forgotten.
    UserDefault::instance().setIntegerForKey(kAchivementRewardDueKey, current);
    NativeInterface::unableAchivementPack(current + 1);
    return {current, true};
}

void payAchivementReward(int pack) {
    const AchivementPack* reward = findAchivementPack(pack);
    if (!reward) return;
    // Goes out with the first payment's flush.
    if (rewardDue() == pack) UserDefault::instance().setIntegerForKey(kAchivementRewardDueKey, 0);
    if (reward->coins > 0) NativeInterface::AddCoin(reward->coins);
    for (int type : reward->boosters) NativeInterface::AddBooster(type, 1);
}

bool isAchivementRewardDue() {
    return rewardDue() != 0;
}

bool isAchivementPopupDue() {
    return currentAchivement() <= kAchivementPackCount || isAchivementRewardDue();
}
