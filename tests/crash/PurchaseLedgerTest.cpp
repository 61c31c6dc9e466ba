// The kill sweep's ledger finds every kind of store a kill must never leave.

#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <functional>
#include <string>

#include "PurchaseLedger.h"
#include "platform/storage/UserDefault.h"

using platform::UserDefault;

namespace {

// One state of the store: change is applied on top of the seeded store, and adds_up tells whether
// the ledger must then report no fault at all.
struct LedgerCase {
    const char* name;
    std::function<void(UserDefault&)> change;
    bool adds_up;
};

}  // namespace

TEST(PurchaseLedgerTest, FindsStoresThatDoNotAddUp) {
    const LedgerCase cases[] = {
        {"as seeded", [](UserDefault&) {}, true},
        {"a slowmo bought",
         [](UserDefault& s) {
             // One slowmo costs 100 coins, so 20000 falls to 19900. The coins, the booster count
             // and the buy counter have to move together for the ledger to accept the purchase.
             s.setIntegerForKey("TotaleCoin", 19900);
             s.setIntegerForKey("SlowBooster", 4);
             s.setIntegerForKey("boosterBuyCounter", 1);
         },
         true},
        {"a slowmo paid for, not delivered",
         [](UserDefault& s) { s.setIntegerForKey("TotaleCoin", 19900); }, false},
        {"a slowmo delivered, its counter not moved",
         [](UserDefault& s) {
             // The same coins and booster count as in the accepted purchase. The missing counter
             // is the only difference, so it alone must raise the fault.
             s.setIntegerForKey("TotaleCoin", 19900);
             s.setIntegerForKey("SlowBooster", 4);
         },
         false},
        {"a magnet upgraded",
         [](UserDefault& s) {
             // The upgrade costs 400 coins, 20000 - 19600, and leaves the next price at 800 with
             // the level at 2.
             s.setIntegerForKey("TotaleCoin", 19600);
             s.setIntegerForKey("MegnetPrice", 800);
             s.setIntegerForKey("MegnetPower", 2);
         },
         true},
        {"an upgrade's price doubled, its level not raised",
         [](UserDefault& s) {
             // Coins and price are those of the accepted upgrade. Only the level is left as
             // seeded, so the price no longer matches it.
             s.setIntegerForKey("TotaleCoin", 19600);
             s.setIntegerForKey("MegnetPrice", 800);
         },
         false},
        {"the pack passed, its reward owed",
         [](UserDefault& s) {
             // The reward due names pack 4, the one the ledger seeds as complete, while the
             // current pack is already 5. The coins stay untouched because nothing has been paid
             // yet.
             s.setIntegerForKey("achivementRewardDue", 4);
             s.setBoolForKey("achivement_Pack5", true);
             s.setIntegerForKey("currentAchivement", 5);
         },
         true},
        {"the pack half passed", [](UserDefault& s) { s.setBoolForKey("achivement_Pack5", true); },
         false},
        {"the reward paid",
         [](UserDefault& s) {
             // Paid means no reward is due any more, the coins rise by 200 from 20000 to 20200,
             // and both boosters of the reward have arrived.
             s.setBoolForKey("achivement_Pack5", true);
             s.setIntegerForKey("currentAchivement", 5);
             s.setIntegerForKey("TotaleCoin", 20200);
             s.setIntegerForKey("BulletBooster", 4);
             s.setIntegerForKey("ShieldBooster", 4);
         },
         true},
        {"the reward's coins paid, its boosters not",
         [](UserDefault& s) {
             s.setBoolForKey("achivement_Pack5", true);
             s.setIntegerForKey("currentAchivement", 5);
             s.setIntegerForKey("TotaleCoin", 20200);
         },
         false},
        {"the reward paid and still owed",
         [](UserDefault& s) {
             // The owed state and the paid state laid over each other: starting from this store,
             // the reward could be paid a second time.
             s.setIntegerForKey("achivementRewardDue", 4);
             s.setBoolForKey("achivement_Pack5", true);
             s.setIntegerForKey("currentAchivement", 5);
             s.setIntegerForKey("TotaleCoin", 20200);
             s.setIntegerForKey("BulletBooster", 4);
             s.setIntegerForKey("ShieldBooster", 4);
         },
         false},
    };
    // The process id keeps test processes running at the same time off each other's database.
    const std::string path = (std::filesystem::temp_directory_path() /
                              ("kelvara-ledger-" + std::to_string(::getpid()) + ".sqlite"))
                                 .string();
    PurchaseLedger ledger;
    for (const LedgerCase& ledgerCase : cases) {
        SCOPED_TRACE(ledgerCase.name);
        std::filesystem::remove(path);
        UserDefault store;
        ASSERT_TRUE(store.open(path));
        // Seeding comes first because the change overwrites some of the seeded keys; the other way
        // round the seed could undo the case.
        ledger.seed(store);
        ledgerCase.change(store);
        // Only whether there are faults is compared, so a failing case does not tell which rule
        // caught it.
        EXPECT_EQ(ledger.faults(store).empty(), ledgerCase.adds_up);
        store.close();
    }
    // SQLite can leave a write-ahead log and a shared-memory file beside the database; the empty
    // suffix is the database itself. Removing a file that does not exist is no error here.
    for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(path + suffix);
}
