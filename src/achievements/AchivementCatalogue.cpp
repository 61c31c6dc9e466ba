/*
 * Holds the fixed tables of achievements and pack rewards, and answers lookups into them by
 * number. Both tables are ordered by number, so a lookup is a range check and an index, with null
 * for a number outside the table. The helpers below derive what screens need from a pack: its
 * badge picture, and the moment its last reward icon is gone. Nothing here changes after start-up,
 * so the returned pointers stay valid for the whole program.
 */
#include "achievements/AchivementCatalogue.h"

#include <algorithm>
#include <cstdio>

#include "shell/Booster.h"

namespace {

using Kind = AchivementKind;
using Measure = AchivementMeasure;
// One-letter names keep each table row short; L rows count in stored counters across runs, S rows
// test the current run.
constexpr Kind L = Kind::Lifetime;
constexpr Kind S = Kind::SingleRun;

// The position in this table must be id - 1, because findAchivement indexes without comparing ids.
// Packs hold three consecutive ids: pack 8, row 1 is 3 * (8 - 1) + 1 = 22, found at index 21. A
// record states only the number to reach. Extra conditions in an objective, such as "without
// collecting any boosters" for id 19, are tested in AchivementCounting before it asks whether the
// target is reached, so changing the text alone does not change the rule.
const Achivement kAchivements[kAchivementCount] = {
    {1, 1, "- COLLECT 50 COINS", 50, L, Measure::Coins, 0},
    {2, 1, "- RUN 500 KMS", 500, L, Measure::Kilometers, 0},
    {3, 1, "- COLLECT 2 BOOSTERS", 2, L, Measure::CollectedBoosters, 0},
    {4, 2, "- COLLECT 80 COINS", 80, L, Measure::Coins, 0},
    {5, 2, "- RUN 800 KMS", 800, L, Measure::Kilometers, 0},
    {6, 2, "- USE 4 BOOSTERS", 4, L, Measure::UsedBoosters, 0},
    {7, 3, "- COLLECT 60 COINS IN SINGLE RUN", 60, S, Measure::RunCoins, 0},
    {8, 3, "- RUN 1000 KMS", 1000, L, Measure::Kilometers, 0},
    {9, 3, "- COLLECT 2 MAGNETS IN SINGLE RUN", 2, S, Measure::RunCollected, Booster::Magnet},
    {10, 4, "- COLLECT 150 COINS", 150, L, Measure::Coins, 0},
    {11, 4, "- COLLECT 2 BULLET BOOSTERS", 2, L, Measure::CollectedBoosters, Booster::Bullet},
    {12, 4, "- COLLECT 5 BOOSTERS IN SINGLE RUN", 5, S, Measure::RunCollected, 0},
    {13, 5, "- RUN 2500 KMS", 2500, L, Measure::Kilometers, 0},
    {14, 5, "- RUN 1000 KMS IN SINGLE RUN", 1000, S, Measure::RunDistance, 0},
    {15, 5, "- COLLECT 5 SLOWMOS BOOSTERS", 5, L, Measure::CollectedBoosters, Booster::Slowmo},
    {16, 6, "- 5 TIMES DODGE FROM PUSH WIPER IN SINGLE RUN", 5, S, Measure::RunPushWiperDodges, 0},
    {17, 6, "- RUN 1000 KMS WITHOUT USING ANY BOOSTERS", 1000, L, Measure::RunWithoutBooster, 0},
    {18, 6, "- RUN 1500 KMS IN SINGLE RUN", 1500, S, Measure::RunDistance, 0},
    {19, 7, "- RUN 1000 KMS WITHOUT COLLECTING ANY BOOSTERS IN SINGLE RUN", 1000, S,
     Measure::RunDistance, 0},
    {20, 7, "- RUN 5000 KMS", 5000, L, Measure::Kilometers, 0},
    {21, 7, "- 5 TIMES DODGE FROM PULL WIPER IN SINGLE RUN", 5, S, Measure::RunPullWiperDodges, 0},
    {22, 8, "- COLLECT 10 MAGNET BOOSTERS IN SINGLE RUN", 10, S, Measure::RunCollected,
     Booster::Magnet},
    {23, 8, "- USE ANY 5 BOOSTERS", 5, L, Measure::UsedBoosters, 0},
    {24, 8, "- BUY ANY 10 BOOSTERS FROM STORE", 10, L, Measure::BoostersBought, 0},
    {25, 9, "- RUN 10000 KMS", 10000, L, Measure::Kilometers, 0},
    {26, 9, "- 2500 KMS IN SINGLE RUN", 2500, S, Measure::RunDistance, 0},
    {27, 9, "- UPGRADE 5 TIMES ANY BOOSTER", 5, L, Measure::BoosterUpgrades, 0},
    {28, 10, "- COLLECT 500 COINS", 500, L, Measure::Coins, 0},
    {29, 10, "- COLLECT 200 COINS IN SINGLE RUN", 200, S, Measure::RunCoins, 0},
    {30, 10, "- COLLECT 5 SHIELD BOOSTERS", 5, L, Measure::CollectedBoosters, Booster::Shield},
    {31, 11, "- USE ALL 4 BOOSTERS ONCE IN SINGLE RUN", 4, S, Measure::RunUsedTypes, 0},
    {32, 11, "- COLLECT ALL 4 BOOSTERS ONCE IN SINGLE RUN", 4, S, Measure::RunCollectedTypes, 0},
    {33, 11, "- BREAK 50 BRICKS USING BULLET", 50, L, Measure::BricksBroken, 0},
    {34, 12, "- RUN 12000 KMS", 12000, L, Measure::Kilometers, 0},
    {35, 12, "- COLLECT 600 COINS", 600, L, Measure::Coins, 0},
    {36, 12, "- COLLECT 100 COINS USING MAGNET", 100, L, Measure::CoinsByMegnet, 0},
    {37, 13, "- COLLECT 5 SHIELD BOOSTERS IN SINGLE RUN", 5, S, Measure::RunCollected,
     Booster::Shield},
    {38, 13, "- RUN 2000 KMS WITHOUT USING ANY BOOSTER IN SINGLE RUN", 2000, S,
     Measure::RunDistance, 0},
    {39, 13, "- RUN 500 KMS WITHOUT COLLECTING COINS", 500, L, Measure::RunWithoutCoin, 0},
    {40, 14, "- RUN 500 KMS WITHOUT MISSING ANY COIN IN SINGLE RUN", 500, S, Measure::RunDistance,
     0},
    {41, 14, "- RUN 15000 KMS", 15000, L, Measure::Kilometers, 0},
    {42, 14, "- COLLECT 700 COINS", 700, L, Measure::Coins, 0},
    {43, 15, "- COLLECT 1000 COINS", 1000, L, Measure::Coins, 0},
    {44, 15, "- COLLECT 300 COINS IN SINGLE RUN", 300, S, Measure::RunCoins, 0},
    {45, 15, "- USE 10 BOOSTERS IN SINGLE RUN", 10, S, Measure::RunUsed, 0},
};

// Pictures for the reward icons; the packs below share them.
constexpr const char* kCoins = "coins_bag.png";
constexpr const char* kMagnetIcon = "game_magnet.png";
constexpr const char* kSlowmoIcon = "game_slowmo.png";
constexpr const char* kBulletIcon = "game_bullet.png";
constexpr const char* kShieldIcon = "game_shield.png";

const AchivementPack kPacks[kAchivementPackCount] = {
    {1, "REWARDS : 100 COINS", 100, {}, {{kCoins, 2.5f, -200}}},
    {2,
     "REWARDS : 1 MAGNET , 1 SLOWMO",
     0,
     {Booster::Magnet, Booster::Slowmo},
     {{kMagnetIcon, 2.5f, -200}, {kSlowmoIcon, 3.1f, 200}}},
    {3, "REWARDS : 500 COINS", 500, {}, {{kCoins, 2.5f, -200}}},
    {4,
     "REWARDS : 200 COINS , 1 BULLET , 1 SHIELD",
     200,
     {Booster::Bullet, Booster::Shield},
     {{kShieldIcon, 2.5f, -200}, {kBulletIcon, 3.1f, 200}, {kCoins, 3.7f, -200}}},
    {5, "REWARDS : 800 COINS", 800, {}, {{kCoins, 2.5f, -200}}},
    {6,
     "REWARDS : 700 COINS , 1 MAGNET",
     700,
     {Booster::Magnet},
     {{kMagnetIcon, 2.5f, -200}, {kCoins, 3.1f, 200}}},
    {7,
     "REWARDS : 1000 COINS , 1 BULLET",
     1000,
     {Booster::Bullet},
     {{kBulletIcon, 2.5f, -200}, {kCoins, 3.1f, 200}}},
    {8,
     "REWARDS : GET ALL 4 BOOSTERS ONCE",
     0,
     {Booster::Magnet, Booster::Slowmo, Booster::Bullet, Booster::Shield},
     {{kBulletIcon, 2.5f, -200},
      {kMagnetIcon, 3.1f, 200},
      {kSlowmoIcon, 3.7f, -200},
      {kShieldIcon, 4.3f, 200}}},
    {9,
     "REWARDS : 1500 COINS , 1 SHIELD , 1 SLOWMO",
     1500,
     {Booster::Slowmo, Booster::Shield},
     {{kSlowmoIcon, 2.5f, -200}, {kShieldIcon, 3.1f, 200}, {kCoins, 3.7f, -200}}},
    {10,
     "REWARDS : 2000 COINS , 1 SHIELD , 1 MAGNET",
     2000,
     {Booster::Magnet, Booster::Shield},
     {{kMagnetIcon, 2.5f, -200}, {kShieldIcon, 3.1f, 200}, {kCoins, 3.8f, -200}}},
    {11,
     "REWARDS : 2500 COINS , 1 SHIELD , 1 BULLET",
     2500,
     {Booster::Bullet, Booster::Shield},
     {{kBulletIcon, 2.5f, -200}, {kShieldIcon, 3.1f, 200}, {kCoins, 3.7f, -200}}},
    {12,
     "REWARDS : 2800 COINS , 1 SLOWMO , 1 MAGNET",
     2800,
     {Booster::Magnet, Booster::Slowmo},
     {{kMagnetIcon, 2.5f, -200}, {kSlowmoIcon, 3.1f, 200}, {kCoins, 3.7f, -200}}},
    {13,
     "REWARDS : 2000 COINS , ALL 4 BOOSTERS ONCE",
     2000,
     {Booster::Magnet, Booster::Slowmo, Booster::Bullet, Booster::Shield},
     {{kMagnetIcon, 2.5f, -200},
      {kSlowmoIcon, 3.1f, 200},
      {kShieldIcon, 3.7f, -200},
      {kBulletIcon, 4.3f, -200},
      {kCoins, 4.9f, -200}}},
    {14, "REWARDS : 5000 COINS", 5000, {}, {{kCoins, 2.5f, -200}}},
    {15, "REWARDS : 10000 COINS", 10000, {}, {{kCoins, 2.5f, -200}}},
};

}  // namespace

// The range check comes first, so 0 and 46 give null and never index the table; 45 gives the last
// record, at index 44. The caller gets a pointer into the table and must not free it.
const Achivement* findAchivement(int id) {
    return id >= 1 && id <= kAchivementCount ? &kAchivements[id - 1] : nullptr;
}

// Same scheme as findAchivement, for packs 1 to 15. The null matters to callers because the stored
// current pack can be 16, one past the last reward.
const AchivementPack* findAchivementPack(int pack) {
    return pack >= 1 && pack <= kAchivementPackCount ? &kPacks[pack - 1] : nullptr;
}

// Accepts a pack number without checking it, so pack 16 yields a name even though the catalogue
// has no such pack. The longest name an int can produce is 22 characters, which fits the buffer
// with its terminator.
std::string achivementBadgeImage(int pack, bool open) {
    char name[32];
    std::snprintf(name, sizeof name, open ? "achi_%d_f.png" : "achi_%d_b.png", pack);
    return name;
}

// Takes the latest end over all icons, so the list need not be sorted by delay. Pack 8 ends with
// its shield icon: 4.3 + 0.8 + 0.2 = 5.3 seconds.
float rewardIconsEnd(const AchivementPack& pack) {
    // Growing and jumping run side by side, so the longer of the two, 0.8 seconds, decides when
    // the fade can begin. This must match the order of actions in the popup's rewardIconFlight, or
    // the popup would close at the wrong time.
    const float flight = std::max(kRewardIconGrowSeconds, kRewardIconJumpSeconds);
    // Stays 0 when the pack has no icons.
    float end = 0;
    for (const RewardIcon& icon : pack.icons) {
        end = std::max(end, icon.delay + flight + kRewardIconFadeSeconds);
    }
    return end;
}
