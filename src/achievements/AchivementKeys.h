#pragma once
// The achievement keys of the progress store that are read and written
// directly rather than through NativeInterface, spelled as they are stored.

// Ints; an absent key reads 0.
constexpr const char* kRunKilometerWithoutBoosterKey = "RunKilometerWithoutBooster";
constexpr const char* kRunKilometerWithoutCoinKey = "RunKilometerWithoutCoin";
constexpr const char* kBrickBreakKey = "brickBreak";
constexpr const char* kCountCoinByMegnatKey = "countCoinByMegnat";
constexpr const char* kBoosterBuyCounterKey = "boosterBuyCounter";
constexpr const char* kBoosterUpgradeCounterKey = "boosterUpgradeCounter";
// The most recently opened pack, 1..16.
constexpr const char* kCurrentAchivementKey = "currentAchivement";
// The pack whose reward is owed: its popup opened the next pack, and its
// collect has not paid yet. 0 when nothing is owed.
constexpr const char* kAchivementRewardDueKey = "achivementRewardDue";
