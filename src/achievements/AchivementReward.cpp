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
        // A store kept from before the opening was one commit may stop
        // between its two writes: finish it.
        if (currentAchivement() <= due) NativeInterface::unableAchivementPack(due + 1);
        return {due, true};
    }
    int current = currentAchivement();
    if (!isAchivementPackComplete(current)) return {current, false};
    // Committed with the next pack's opening, so the pack is never passed
    // with its reward forgotten.
    UserDefault::Batch passing;
    UserDefault::instance().setIntegerForKey(kAchivementRewardDueKey, current);
    NativeInterface::unableAchivementPack(current + 1);
    return {current, true};
}

void payAchivementReward(int pack) {
    const AchivementPack* reward = findAchivementPack(pack);
    if (!reward) return;
    // The debt is settled in the commit that pays it: paid exactly once.
    UserDefault::Batch payment;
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
