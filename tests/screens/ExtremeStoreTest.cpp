// A store edited by hand to the ends of int: every sum, doubling and product
// of stored counts and prices stops at the end of int (the asan preset's
// undefined-behaviour checks stop the test at any overflow), the facade's
// writes saturate, and the store, the upgrades, the achievement list, the
// popup and a run with boosters all work on such values.

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "ScreenFixture.h"
#include "achievements/AchivementList.h"
#include "achievements/AchivementPopup.h"
#include "gameplay/PlayArea.h"
#include "platform/nodes/MenuItem.h"
#include "platform/nodes/Sprite.h"
#include "screens/ShopScreen.h"
#include "shell/NativeInterface.h"

using namespace platform;

namespace {

const char* const kIntKeys[] = {"TotaleCoin",
                                "TotaleLife",
                                "MegnetPower",
                                "SlowPower",
                                "BulletPower",
                                "ShieldPower",
                                "MegnetBooster",
                                "SlowBooster",
                                "BulletBooster",
                                "ShieldBooster",
                                "MegnetPrice",
                                "SlowPrice",
                                "BulletPrice",
                                "ShieldPrice",
                                "achivementCoin",
                                "achivementKilometers",
                                "achivementBoosters_1",
                                "achivementBoosters_2",
                                "achivementBoosters_3",
                                "achivementBoosters_4",
                                "achivementUsedBoosters_1",
                                "achivementUsedBoosters_2",
                                "achivementUsedBoosters_3",
                                "achivementUsedBoosters_4",
                                "RunKilometerWithoutBooster",
                                "RunKilometerWithoutCoin",
                                "brickBreak",
                                "countCoinByMegnat",
                                "boosterBuyCounter",
                                "boosterUpgradeCounter",
                                "BestScore"};

class ExtremeStoreTest : public ScreenFixture {
  protected:
    void storeEverywhere(int value) {
        for (const char* key : kIntKeys) store().setIntegerForKey(key, value);
        // Packs 8 and 9 count the purchases and upgrades.
        for (int pack = 1; pack <= 9; ++pack) {
            store().setBoolForKey("achivement_Pack" + std::to_string(pack), true);
        }
        store().setIntegerForKey("currentAchivement", 9);
        store().flush();
    }
};

}  // namespace

TEST_F(ExtremeStoreTest, StoredValuesAtTheEndsOfIntSaturateAndEveryScreenWorks) {
    struct Extreme {
        int stored;
        int afterAdding;
        int afterDeducting;
        int afterDoubling;
    } extremes[] = {
        {INT_MAX, INT_MAX, INT_MAX - 1, INT_MAX},
        {INT_MAX - 1, INT_MAX, INT_MAX - 2, INT_MAX},
        {INT_MIN, INT_MIN + 1, INT_MIN, INT_MIN},
        {INT_MIN + 1, INT_MIN + 2, INT_MIN, INT_MIN},
    };
    for (const Extreme& extreme : extremes) {
        SCOPED_TRACE(extreme.stored);
        storeEverywhere(extreme.stored);
        NativeInterface::AddCoin(1);
        EXPECT_EQ(NativeInterface::GetCoin(), extreme.afterAdding);
        storeEverywhere(extreme.stored);
        NativeInterface::DeductCoin(1);
        EXPECT_EQ(NativeInterface::GetCoin(), extreme.afterDeducting);
        NativeInterface::AddLife(1);
        NativeInterface::DeductLife(2);
        for (int type = 1; type <= 4; ++type) {
            storeEverywhere(extreme.stored);
            NativeInterface::UpgradePowerPrice(type);
            EXPECT_EQ(NativeInterface::getPowerPrice(type), extreme.afterDoubling);
            NativeInterface::UpgradePower(type);
            EXPECT_EQ(NativeInterface::GetPower(type), extreme.afterAdding);
            NativeInterface::AddBooster(type, 1);
            EXPECT_EQ(NativeInterface::GetBooster(type), extreme.afterAdding);
            NativeInterface::DeductBooster(type, 2);
            NativeInterface::addAchivementBoosters(type, 1);
            NativeInterface::addAchivementUsedBoosters(type, 1);
        }
        NativeInterface::addAchivementCoin(1);
        NativeInterface::addAchivementKilometers(1);

        // The store and its upgrade page, a purchase and an upgrade.
        storeEverywhere(extreme.stored);
        auto shop = make<ShopScreen>();
        ASSERT_TRUE(shop->init());
        ShopScreen* shown = show(shop);
        tapOn(shown->priceBox[2]);
        seconds(0.6);
        tapOn(shown->upgradeTab);
        seconds(0.6);
        tapOn(shown->upgradeButton[1]);
        seconds(0.6);
        shown->removeFromParent();

        // The achievement list and the popup measure the counters summed.
        storeEverywhere(extreme.stored);
        Ref<AchivementList> list = AchivementList::create();
        ASSERT_NE(list, nullptr);
        Ref<AchivementPopup> popup = AchivementPopup::create();
        ASSERT_NE(popup, nullptr);

        // A run that starts each booster at a power level of the stored value.
        storeEverywhere(extreme.stored);
        PlayArea* run = startRun();
        ASSERT_NE(run, nullptr);
        for (int type = 1; type <= 4; ++type) {
            tapOn(run->boosterButton[type - 1]);
            seconds(0.5);
        }
        seconds(2);
    }
}
