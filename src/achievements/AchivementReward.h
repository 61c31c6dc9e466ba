#pragma once
// The reward of a complete pack. It is owed from the moment the popup built
// for the pack opens the next pack until the popup's collect pays it. The
// debt is kept in the progress store, so a game that ends in between offers
// the same collect again instead of losing the reward.

// The pack a popup built now shows, and whether its button collects.
struct PopupPack {
    int pack;
    bool collect;
};

// An owed reward comes first. Otherwise the pack in progress
// ("currentAchivement"); when it is complete it is passed at once: its
// reward becomes owed and the next pack opens.
PopupPack takePopupPack();

// Pays the pack's coins and boosters and settles its debt; nothing for a
// number outside 1..15.
void payAchivementReward(int pack);

// The menus show the popup while a reward is owed, even once every pack is done.
bool isAchivementRewardDue();
// What the menus' play buttons open: the popup while a pack is in progress
// or a reward is owed, otherwise (every pack done and paid) a run at once.
bool isAchivementPopupDue();
