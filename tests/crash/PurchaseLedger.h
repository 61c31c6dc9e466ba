#pragma once
// What the kill sweep's store must always add up to, across keys: the coins
// spent equal the prices of the boosters and upgrades delivered, each upgrade
// price matches its level, the buy counter counts the boosters bought, and
// the reward of the pack passed is either owed or paid, exactly once.

#include <string>
#include <vector>

namespace platform {
class UserDefault;
}

struct PurchaseLedger {
    // The store the sweep's sessions start from: a player past packs 1..3
    // with `coins` coins and pack `pack` complete, its reward not yet taken.
    int coins = 20000;
    int pack = 4;

    // Writes that store into `store`.
    void seed(platform::UserDefault& store) const;
    // Every way `store` breaks the ledger, one line each.
    std::vector<std::string> faults(const platform::UserDefault& store) const;
};
