#pragma once
// What the screens promise about the progress store, checked between two
// looks at it: the coin balance and every booster stock are never below
// zero (the store refuses a purchase it cannot pay, a booster starts only
// from stock), an achievement or pack flag once set stays set, and the pack
// in progress ("currentAchivement") never goes back.

#include <array>
#include <string>
#include <vector>

#include "shell/Booster.h"

struct StoreSnapshot {
    static constexpr int kAchivements = 45;
    // Pack 16 is the one opened after the last pack is done.
    static constexpr int kPacks = 16;

    int coins = 0;
    // By Booster::Type.
    std::array<int, Booster::kArrayLength> boosterStock{};
    std::array<bool, kAchivements + 1> unlocked{};  // by achievement 1..45
    std::array<bool, kPacks + 1> packOpen{};        // by pack 1..16
    int currentAchivement = 0;
};

// The progress store as it is now, read through the game's own keys.
StoreSnapshot takeStoreSnapshot();

// One line for each broken promise in going from `before` to `after`; the
// limits on `after` alone when there is no `before`.
std::vector<std::string> storeViolations(const StoreSnapshot* before, const StoreSnapshot& after);
