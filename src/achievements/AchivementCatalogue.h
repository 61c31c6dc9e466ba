#pragma once
// The fixed catalogue of 45 achievements in 15 packs of three, and each
// pack's reward with the icons its collect sequence shows. The list, the
// reward popup and the counting all read these records; none writes them.

#include <string>
#include <vector>

constexpr int kAchivementCount = 45;
constexpr int kAchivementPackCount = 15;

// Lifetime achievements count across runs in a stored counter; single-run
// ones test values of the run in progress, which no screen outside the run shows.
enum class AchivementKind { Lifetime, SingleRun };

// What an achievement's completion test measures. The lifetime measures are
// store keys, the single-run ones are the run's globals.
enum class AchivementMeasure {
    Coins,               // "achivementCoin"
    Kilometers,          // "achivementKilometers"
    CollectedBoosters,   // the collected counters (of `boosterType`, or summed)
    UsedBoosters,        // the used counters, summed
    RunWithoutBooster,   // "RunKilometerWithoutBooster"
    RunWithoutCoin,      // "RunKilometerWithoutCoin"
    BricksBroken,        // "brickBreak"
    CoinsByMegnet,       // "countCoinByMegnat"
    BoostersBought,      // "boosterBuyCounter"
    BoosterUpgrades,     // "boosterUpgradeCounter"
    RunCoins,            // totalCoin
    RunDistance,         // totalScore
    RunCollected,        // boosterCollect (of `boosterType`, or summed)
    RunCollectedTypes,   // how many booster types boosterCollect holds at least once
    RunUsed,             // boosterUsed, summed
    RunUsedTypes,        // how many booster types boosterUsed holds at least once
    RunPushWiperDodges,  // pushWiperCount
    RunPullWiperDodges,  // pullWiperCount
};

struct Achivement {
    int id;
    int pack;
    const char* objective;
    int target;
    AchivementKind kind;
    AchivementMeasure measure;
    // The only Booster::Type the achievement counts; 0 for any.
    int boosterType;
};

// An icon that jumps out of the reward box: it waits `delay` seconds, then
// grows while it jumps sideways by `dx`, and fades out.
constexpr float kRewardIconGrowSeconds = 0.3f;
constexpr float kRewardIconJumpSeconds = 0.8f;
constexpr float kRewardIconFadeSeconds = 0.2f;

struct RewardIcon {
    const char* image;
    float delay;
    float dx;
};

struct AchivementPack {
    int number;
    const char* rewardText;
    int coins;
    // Booster::Types paid, one of each.
    std::vector<int> boosters;
    // In order of creation.
    std::vector<RewardIcon> icons;
};

// Ids 1..45; null for any other.
const Achivement* findAchivement(int id);
// Packs 1..15; null for any other.
const AchivementPack* findAchivementPack(int pack);

// Row 1..3 of a pack is id 3 (pack - 1) + row.
inline int achivementIdOf(int pack, int row) {
    return 3 * (pack - 1) + row;
}

// "achi_%d_f.png" for an open pack, "achi_%d_b.png" otherwise.
std::string achivementBadgeImage(int pack, bool open);

// When the last icon of the pack's collect sequence has faded out, in
// seconds after the sequence starts; 0 for a pack without icons.
float rewardIconsEnd(const AchivementPack& pack);
