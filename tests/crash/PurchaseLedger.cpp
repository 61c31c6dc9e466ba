/*
 * Writes a known starting state into a store and later judges, from the store alone, whether what
 * a session left there adds up. The seed and the check share the tables below and the ledger's
 * `coins` and `pack`, so the check only fits a store that began with this seed. It works
 * backwards: stock and levels tell what was delivered, the prices tell what that cost, and the
 * coins held must match. Each disagreement becomes one message, and an empty list means that the
 * store adds up.
 */
#include "PurchaseLedger.h"

#include "achievements/AchivementCatalogue.h"
#include "platform/storage/UserDefault.h"
#include "shell/Booster.h"

using platform::UserDefault;

namespace {

// The tables are indexed by booster type, with a filler in slot 0. The prices must equal what the
// game charges, or a correct session would be reported; one booster of each type costs 700.
constexpr int kUnitPrice[Booster::kArrayLength] = {0, 150, 100, 200, 250};
constexpr int kFirstUpgradePrice[Booster::kArrayLength] = {0, 400, 500, 800, 1000};
constexpr const char* kPower[Booster::kArrayLength] = {"", "MegnetPower", "SlowPower",
                                                       "BulletPower", "ShieldPower"};
constexpr const char* kStock[Booster::kArrayLength] = {"", "MegnetBooster", "SlowBooster",
                                                       "BulletBooster", "ShieldBooster"};
constexpr const char* kPrice[Booster::kArrayLength] = {"", "MegnetPrice", "SlowPrice",
                                                       "BulletPrice", "ShieldPrice"};
constexpr int kStartStock = 3;
constexpr int kMaxPower = 5;

std::string packKey(int pack) {
    return "achivement_Pack" + std::to_string(pack);
}

}  // namespace

// The purchase counter, the reward due and the next pack's key stay unwritten; the check reads
// their absence as 0, 0 and closed.
void PurchaseLedger::seed(UserDefault& store) const {
    store.setFloatForKey("ScaleRatio", 1.0f);
    store.setBoolForKey("IasAppLoadeFirstTime", true);
    store.setIntegerForKey("TotaleCoin", coins);
    for (int type : Booster::kAll) {
        store.setIntegerForKey(kPower[type], 1);
        store.setIntegerForKey(kStock[type], kStartStock);
        store.setIntegerForKey(kPrice[type], kFirstUpgradePrice[type]);
    }
    for (int opened = 1; opened <= pack; ++opened) store.setBoolForKey(packKey(opened), true);
    // Three achievements belong to each pack: with `pack` at 4, ids 1 to 12 are set.
    for (int id = 1; id <= 3 * pack; ++id) {
        store.setBoolForKey("achivement_" + std::to_string(id), true);
    }
    store.setIntegerForKey("currentAchivement", pack);
    store.flush();
}

std::vector<std::string> PurchaseLedger::faults(const UserDefault& store) const {
    std::vector<std::string> found;
    // Seeded keys read as -1 when missing, a value no seeded key should hold, so a lost one shows
    // up as a fault.
    auto number = [&](const std::string& key) { return store.getIntegerForKey(key, -1); };

    const int current = number("currentAchivement");
    const int owed = store.getIntegerForKey("achivementRewardDue", 0);
    const bool nextOpen = store.getBoolForKey(packKey(pack + 1), false);
    bool paid = false;
    // Three combinations of these keys are whole states; any other means that a commit took effect
    // in part. Only the third lets the reward's coins and boosters count as received.
    if (current == pack && owed == 0 && !nextOpen) {
        // Not passed yet.
    } else if (current == pack + 1 && nextOpen && owed == pack) {
        // Passed, its reward owed.
    } else if (current == pack + 1 && nextOpen && owed == 0) {
        paid = true;
    } else {
        found.push_back("pack " + std::to_string(pack) + " half passed: currentAchivement " +
                        std::to_string(current) + ", achivementRewardDue " + std::to_string(owed) +
                        ", pack " + std::to_string(pack + 1) + (nextOpen ? " open" : " closed"));
    }
    const AchivementPack& reward = *findAchivementPack(pack);

    long long spent = 0;
    int bought = 0;
    for (int type : Booster::kAll) {
        const std::string name = kStock[type];
        int rewarded = 0;
        // Adds one for each time the pack lists this type, and nothing while the reward is unpaid.
        for (int paidType : reward.boosters) rewarded += paid && paidType == type ? 1 : 0;
        // What is left was bought: a stock of 5 with one rewarded gives 5 - 3 - 1 = 1.
        const int delivered = number(kStock[type]) - kStartStock - rewarded;
        if (delivered < 0) {
            found.push_back(name + " holds " + std::to_string(number(kStock[type])) +
                            (paid ? ", less than the reward paid" : ", less than at the start"));
        }
        bought += delivered;
        spent += static_cast<long long>(delivered) * kUnitPrice[type];

        const int level = number(kPower[type]);
        const int price = number(kPrice[type]);
        if (level < 1 || level > kMaxPower) {
            found.push_back(std::string(kPower[type]) + " is " + std::to_string(level));
            // The shifts below need a level from 1 to 5. This type's upgrades then go uncounted,
            // so the coin check may report a fault as well.
            continue;
        }
        // The price doubles with each level: from 400, level 3 must ask 1600, and the two upgrades
        // before it cost 400 + 800 = 1200.
        if (price != kFirstUpgradePrice[type] << (level - 1)) {
            found.push_back(std::string(kPrice[type]) + " is " + std::to_string(price) +
                            " at level " + std::to_string(level));
        }
        // Each upgrade paid the price before it: first price x (2^(level-1) - 1).
        spent += static_cast<long long>(kFirstUpgradePrice[type]) * ((1 << (level - 1)) - 1);
    }
    const int counter = store.getIntegerForKey("boosterBuyCounter", 0);
    if (counter != bought) {
        found.push_back("boosterBuyCounter is " + std::to_string(counter) + " for " +
                        std::to_string(bought) + " boosters delivered");
    }
    // For the sweep's whole session this is 20000 - 2400 + 200 = 17800. Fewer coins held means
    // paid but not delivered, more means delivered but not paid.
    const long long expected = coins - spent + (paid ? reward.coins : 0);
    const int held = number("TotaleCoin");
    if (held != expected) {
        found.push_back("TotaleCoin is " + std::to_string(held) + " where what was delivered" +
                        (paid ? " and the reward paid" : "") + " leaves " +
                        std::to_string(expected));
    }
    return found;
}
