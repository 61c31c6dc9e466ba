// The store from the main menu, from the game-over screen and over a run.

#include <gtest/gtest.h>

#include <set>

#include "ScreenFixture.h"
#include "gameplay/PlayArea.h"
#include "platform/nodes/Label.h"
#include "platform/nodes/MenuItem.h"
#include "platform/nodes/Sprite.h"
#include "screens/GameOver.h"
#include "screens/MainScreen.h"
#include "screens/ShopScreen.h"
#include "shell/Globals.h"
#include "shell/NativeInterface.h"
#include "support/CommitKeys.h"

using namespace platform;

namespace {

constexpr const char* kShort = "you have not sufficient coins.";

// Counts only the children that are labels, so other sprites in between do not shift the index. It
// returns null when there are too few, and callers use the result unchecked.
Label* labelOf(const Node* node, size_t index = 0) {
    size_t seen = 0;
    for (const auto& child : node->children()) {
        if (auto* label = dynamic_cast<Label*>(child.get())) {
            if (seen++ == index) return label;
        }
    }
    return nullptr;
}

class ShopScreenTest : public ScreenFixture {
  protected:
    ShopScreen* openShop() {
        auto shop = make<ShopScreen>();
        EXPECT_TRUE(shop->init());
        return show(shop);
    }
    // A purchase or upgrade waits for the press animation of the last one.
    void tapAndSettle(const Node* node) {
        tapOn(node);
        seconds(0.6);
    }
    Label* quantity(ShopScreen* shop, int type) { return labelOf(shop->boosterCard[type]); }
    Label* price(ShopScreen* shop, int type) { return labelOf(shop->priceBox[type]); }
    // minus and plus find their sprites by position among the card's children, 0 and 1. The cast
    // is unchecked, so a change in the order in which the card adds its children must be matched
    // here.
    Sprite* minus(ShopScreen* shop, int type) {
        return static_cast<Sprite*>(shop->boosterCard[type]->children()[0].get());
    }
    Sprite* plus(ShopScreen* shop, int type) {
        return static_cast<Sprite*>(shop->boosterCard[type]->children()[1].get());
    }
    // The assertion only leaves this helper; the calling test is marked as failed but still runs
    // on.
    void showUpgrades(ShopScreen* shop) {
        tapAndSettle(shop->upgradeTab);
        ASSERT_TRUE(shop->upgradePage->isVisible());
    }
    // Builds the entire expected alert history, so comparing it with alerts.calls() also catches
    // an extra or a different alert.
    std::vector<platform::MessageBoxCall> shortOfCoins(int times) {
        return std::vector<MessageBoxCall>(times, MessageBoxCall{kShort, "Alert "});
    }
};

TEST_F(ShopScreenTest, BothPagesShowTheStoreAsItIs) {
    // Booster 3 is raised one level and one price step before the store is built, so that one row
    // differs from the others. It must read 6 SEC with two filled dots, where the rest read 3 SEC
    // with one.
    NativeInterface::UpgradePower(3);
    NativeInterface::UpgradePowerPrice(3);
    ShopScreen* shop = openShop();
    EXPECT_EQ(lastScreenName(), "Kelvara ANDROID : ShopScreen");
    EXPECT_TRUE(shop->storePage->isVisible());
    EXPECT_FALSE(shop->upgradePage->isVisible());
    EXPECT_EQ(shop->storeTab->pictureFile(), "store_1.png");
    EXPECT_EQ(shop->upgradeTab->pictureFile(), "upgrade_2.png");
    // Boosters are numbered from 1, so entry 0 only fills the place.
    const int unit[5] = {0, 150, 100, 200, 250};
    for (int type = 1; type <= 4; ++type) {
        SCOPED_TRACE(type);
        Label* stock = labelOf(shop->stockIcon[type]);
        EXPECT_EQ(stock->getString(), "3");
        EXPECT_EQ(stock->tag(), 10);
        EXPECT_EQ(quantity(shop, type)->getString(), "1");
        // Quantity and price labels carry their number twice, as text for the player and as the
        // tag. Many tests below read the tag as the value, so the two must change together.
        EXPECT_EQ(quantity(shop, type)->tag(), 1);
        EXPECT_EQ(price(shop, type)->getString(), std::to_string(unit[type]));
        EXPECT_EQ(price(shop, type)->tag(), unit[type]);
        int power = type == 3 ? 2 : 1;
        EXPECT_EQ(labelOf(shop->upgradeRow[type])->getString(), std::to_string(3 * power) + " SEC");
        Label* upgradePrice = labelOf(shop->upgradeButton[type]);
        EXPECT_EQ(upgradePrice->tag(), NativeInterface::getPowerPrice(type));
        EXPECT_EQ(upgradePrice->getString(), std::to_string(upgradePrice->tag()));
        for (int level = 1; level <= 5; ++level) {
            EXPECT_EQ(shop->upgradeDots[type][level]->pictureFile(),
                      level <= power ? "upgrade_dot_fill.png" : "upgrade_dot_bg.png");
        }
        EXPECT_EQ(shop->upgradeButton[type]->opacity(), 255);
    }
    EXPECT_EQ(labelOf(shop->upgradeButton[3])->getString(), "1600");
    for (int n = 1; n <= 3; ++n) {
        Label* digit = shop->countdownLabels[n];
        EXPECT_EQ(digit->parent(), shop) << "outlives the content";
        EXPECT_EQ(digit->getString(), std::to_string(n));
        EXPECT_EQ(digit->localZOrder(), 100);
        // The digits exist from the start but have no size until a countdown lets them grow.
        EXPECT_EQ(digit->scale(), 0);
    }
}

TEST_F(ShopScreenTest, AMaxedBoosterIsDimmedFromTheStart) {
    // Four upgrades take booster 4 from level 1 to 5, and at 3 seconds a level the row reads 15
    // SEC.
    for (int level = 1; level < 5; ++level) NativeInterface::UpgradePower(4);
    ShopScreen* shop = openShop();
    EXPECT_EQ(shop->upgradeButton[4]->opacity(), ShopScreen::kMaxedOpacity);
    EXPECT_EQ(labelOf(shop->upgradeRow[4])->getString(), "15 SEC");
}

TEST_F(ShopScreenTest, TabsSwitchThePages) {
    ShopScreen* shop = openShop();
    tapAndSettle(shop->upgradeTab);
    EXPECT_FALSE(shop->storePage->isVisible());
    EXPECT_TRUE(shop->upgradePage->isVisible());
    EXPECT_EQ(shop->storeTab->pictureFile(), "store_2.png");
    EXPECT_EQ(shop->upgradeTab->pictureFile(), "upgrade_1.png");
    // The store page's buttons are dead while it is hidden.
    tapOn(plus(shop, 1));
    EXPECT_EQ(quantity(shop, 1)->tag(), 1);
    tapAndSettle(shop->storeTab);
    EXPECT_TRUE(shop->storePage->isVisible());
    EXPECT_EQ(shop->storeTab->pictureFile(), "store_1.png");
    EXPECT_EQ(shop->upgradeTab->pictureFile(), "upgrade_2.png");
}

TEST_F(ShopScreenTest, AFreshInstallCannotAffordAMagnetButAffordsASlowmo) {
    ShopScreen* shop = openShop();
    // One magnet costs 150 and a fresh store holds 100 coins, so this purchase is refused and
    // leaves coins and stock alone.
    tapAndSettle(shop->priceBox[1]);
    EXPECT_EQ(alerts.calls(), shortOfCoins(1));
    EXPECT_EQ(NativeInterface::GetCoin(), 100);
    EXPECT_EQ(NativeInterface::GetBooster(1), 3);

    // A slowmo costs exactly the 100 coins there are. Having just the price is enough, and the
    // balance ends at 0.
    tapAndSettle(shop->priceBox[2]);
    EXPECT_EQ(alerts.calls().size(), 1u);
    EXPECT_EQ(NativeInterface::GetCoin(), 0);
    EXPECT_EQ(NativeInterface::GetBooster(2), 4);
    EXPECT_EQ(labelOf(shop->stockIcon[2])->getString(), "4");
    EXPECT_EQ(store().getIntegerForKey("boosterBuyCounter"), 1);
    EXPECT_EQ(quantity(shop, 2)->tag(), 1) << "the choice stays";

    tapAndSettle(shop->priceBox[2]);
    EXPECT_EQ(alerts.calls(), shortOfCoins(2));
    // One click for each of the three taps: a refused purchase sounds the same as a successful
    // one.
    EXPECT_EQ(effects(), std::vector<std::string>(3, "btn.mp3"));
}

TEST_F(ShopScreenTest, APressedPriceBoxDoesNotBuyTwice) {
    store().setIntegerForKey("TotaleCoin", 1000);
    ShopScreen* shop = openShop();
    // The second tap follows without the usual settling time, so it falls into the press
    // animation. Only one purchase of 100 goes through, which leaves 900 of the 1000 coins.
    tapOn(shop->priceBox[2]);
    tapOn(shop->priceBox[2]);
    EXPECT_EQ(NativeInterface::GetCoin(), 900);
}

TEST_F(ShopScreenTest, QuantityStaysBetweenOneAndAHundred) {
    ShopScreen* shop = openShop();
    tapOn(minus(shop, 1));
    EXPECT_EQ(quantity(shop, 1)->tag(), 1);
    EXPECT_EQ(price(shop, 1)->tag(), 150);
    EXPECT_TRUE(effects().empty()) << "a refused minus is silent";
    // From 1, 105 taps would reach 106, but the quantity stops at 100. Only the 99 taps that
    // changed it make a sound, and the price follows it: 100 x 150 = 15000, then 99 x 150 = 14850
    // after one minus.
    for (int i = 0; i < 105; ++i) tapOn(plus(shop, 1));
    EXPECT_EQ(quantity(shop, 1)->tag(), 100);
    EXPECT_EQ(quantity(shop, 1)->getString(), "100");
    EXPECT_EQ(price(shop, 1)->tag(), 15000);
    EXPECT_EQ(price(shop, 1)->getString(), "15000");
    EXPECT_EQ(effects().size(), 99u);
    tapOn(minus(shop, 1));
    EXPECT_EQ(quantity(shop, 1)->getString(), "99");
    EXPECT_EQ(price(shop, 1)->getString(), "14850");
    EXPECT_EQ(quantity(shop, 4)->tag(), 1) << "each card keeps its own quantity";
}

TEST_F(ShopScreenTest, BuyingTenBoostersCompletesAchievementTwentyFour) {
    store().setIntegerForKey("TotaleCoin", 100000);
    ShopScreen* shop = openShop();
    // The quantity is now 2 and stays so after a purchase, so each tap on the price box below buys
    // two for 400 coins.
    tapOn(plus(shop, 3));
    // The counter grows while pack 8 is closed, and nothing completes.
    tapAndSettle(shop->priceBox[3]);
    EXPECT_EQ(store().getIntegerForKey("boosterBuyCounter"), 2);
    NativeInterface::unableAchivementPack(8);
    // Clearing the 2 counted so far lets five purchases of two land exactly on ten. Before the
    // fifth the counter is at 8 and the achievement must still be locked.
    store().setIntegerForKey("boosterBuyCounter", 0);
    for (int purchase = 1; purchase <= 5; ++purchase) {
        SCOPED_TRACE(purchase);
        EXPECT_FALSE(NativeInterface::isAchivementUnlock(24));
        tapAndSettle(shop->priceBox[3]);
        EXPECT_EQ(store().getIntegerForKey("boosterBuyCounter"), 2 * purchase);
    }
    EXPECT_TRUE(NativeInterface::isAchivementUnlock(24));
    // Six purchases in all, the one made with the pack closed included: 3 + 6 x 2 = 15 boosters,
    // and 100000 - 2400 = 97600 coins.
    EXPECT_EQ(NativeInterface::GetBooster(3), 3 + 12);
    EXPECT_EQ(NativeInterface::GetCoin(), 100000 - 6 * 400);
}

// A game that ends at any moment keeps a purchase whole or not at all: the
// coins, the stock, the counters and the achievement it completes go out in
// one commit, and so do an upgrade's coins, price, level and counter.
TEST_F(ShopScreenTest, EachPurchaseAndUpgradeIsOneCommit) {
    store().setIntegerForKey("TotaleCoin", 100000);
    // Both counters start one short of their achievement, 9 of 10 purchases and 4 of 5 upgrades. A
    // single tap on each page then completes one, and its key has to appear in the same commit.
    store().setIntegerForKey("boosterBuyCounter", 9);
    NativeInterface::unableAchivementPack(8);
    NativeInterface::unableAchivementPack(9);
    store().setIntegerForKey("boosterUpgradeCounter", 4);
    // The prepared values are written out before the observer is attached, so they do not show up
    // as a commit of their own.
    store().flush();
    testing_support::CommitKeys recorder;
    store().setFlushObserver(&recorder);
    ShopScreen* shop = openShop();
    tapAndSettle(shop->priceBox[2]);
    showUpgrades(shop);
    tapAndSettle(shop->upgradeButton[3]);
    // The recorder is a local object and the store outlives it, so the store must let go of the
    // pointer before the test ends.
    store().setFlushObserver(nullptr);

    using Keys = std::set<std::string>;
    // Each set holds the keys of one commit. As there are exactly two, opening the store and
    // switching the tab commit nothing.
    EXPECT_EQ(
        recorder.commits,
        (std::vector<Keys>{Keys{"TotaleCoin", "SlowBooster", "boosterBuyCounter", "achivement_24"},
                           Keys{"TotaleCoin", "BulletPrice", "BulletPower", "boosterUpgradeCounter",
                                "achivement_27"}}));
}

TEST_F(ShopScreenTest, UpgradingToLevelFiveDimsTheButton) {
    // The four upgrades cost 6000 together, so 500 coins are left for the one on booster 2 further
    // down.
    store().setIntegerForKey("TotaleCoin", 6500);
    // With the pack open, upgrades are counted. The four made in the loop leave the counter at 4,
    // one short of the achievement.
    NativeInterface::unableAchivementPack(9);
    ShopScreen* shop = openShop();
    showUpgrades(shop);
    for (int level = 2; level <= 5; ++level) {
        SCOPED_TRACE(level);
        tapAndSettle(shop->upgradeButton[1]);
        EXPECT_EQ(NativeInterface::GetPower(1), level);
        EXPECT_EQ(shop->upgradeDots[1][level]->pictureFile(), "upgrade_dot_fill.png");
        EXPECT_EQ(labelOf(shop->upgradeRow[1])->getString(), std::to_string(3 * level) + " SEC");
        Label* nextPrice = labelOf(shop->upgradeButton[1]);
        EXPECT_EQ(nextPrice->tag(), NativeInterface::getPowerPrice(1));
        EXPECT_EQ(nextPrice->getString(), std::to_string(nextPrice->tag()));
    }
    EXPECT_EQ(NativeInterface::GetCoin(), 500) << "400 + 800 + 1600 + 3200";
    EXPECT_EQ(NativeInterface::getPowerPrice(1), 6400);
    EXPECT_EQ(shop->upgradeButton[1]->opacity(), ShopScreen::kMaxedOpacity);
    EXPECT_EQ(store().getIntegerForKey("boosterUpgradeCounter"), 4);
    EXPECT_FALSE(NativeInterface::isAchivementUnlock(27));

    tapAndSettle(shop->upgradeButton[1]);
    EXPECT_EQ(NativeInterface::GetPower(1), 5) << "a maxed button ignores taps";
    EXPECT_EQ(NativeInterface::GetCoin(), 500);
    tapAndSettle(shop->upgradeButton[2]);
    EXPECT_EQ(NativeInterface::GetPower(2), 2);
    EXPECT_TRUE(NativeInterface::isAchivementUnlock(27)) << "the fifth upgrade";
    // The first sound is the tab, the other five are upgrades. The tap on the maxed button made
    // none.
    EXPECT_EQ(effects(),
              std::vector<std::string>({"btn.mp3", "btn_upagrade_tap.mp3", "btn_upagrade_tap.mp3",
                                        "btn_upagrade_tap.mp3", "btn_upagrade_tap.mp3",
                                        "btn_upagrade_tap.mp3"}));
}

TEST_F(ShopScreenTest, UpgradesWaitNeitherForThePressNorForTheAchievement) {
    // Exactly the price of the first two upgrades, 400 + 800. If the second tap were swallowed by
    // the press animation, as it is on a price box, the level would stop at 2 with 800 coins left.
    store().setIntegerForKey("TotaleCoin", 1200);
    ShopScreen* shop = openShop();
    showUpgrades(shop);
    tapOn(shop->upgradeButton[1]);
    tapOn(shop->upgradeButton[1]);
    EXPECT_EQ(NativeInterface::GetPower(1), 3) << "the press animation holds nothing back";
    EXPECT_EQ(NativeInterface::GetCoin(), 0);
    EXPECT_EQ(store().getIntegerForKey("boosterUpgradeCounter"), 0) << "pack 9 is closed";
}

TEST_F(ShopScreenTest, TooFewCoinsForAnUpgradeChangesNothing) {
    // One coin short of the price of 1000, the closest case that must be refused.
    store().setIntegerForKey("TotaleCoin", 999);
    ShopScreen* shop = openShop();
    showUpgrades(shop);
    tapAndSettle(shop->upgradeButton[4]);
    EXPECT_EQ(alerts.calls(), shortOfCoins(1));
    EXPECT_EQ(NativeInterface::GetPower(4), 1);
    EXPECT_EQ(NativeInterface::getPowerPrice(4), 1000);
    EXPECT_EQ(NativeInterface::GetCoin(), 999);
    EXPECT_EQ(labelOf(shop->upgradeButton[4])->getString(), "1000");
    EXPECT_EQ(shop->upgradeDots[4][2]->pictureFile(), "upgrade_dot_bg.png");
}

TEST_F(ShopScreenTest, ClosingFromTheMenuOrTheGameOverScreen) {
    runScene(MainScreen::createScene());
    MainScreen* menu = runningScreen<MainScreen>();
    seconds(1);
    tapOn(menu->storeButton);
    seconds(0.4);
    // An overlay is found on its opener by tag 5000; the same lookup shows below that it has gone.
    auto* shop = dynamic_cast<ShopScreen*>(menu->getChildByTag(5000));
    ASSERT_NE(shop, nullptr);
    tapOn(shop->priceBox[2]);
    stepFrames(1);
    EXPECT_EQ(menu->coinLabel->getString(), "0") << "the menu's coin box shows it over the store";
    // Empties the lists so that hostCalls holds only what closing the store causes.
    forgetCalls();
    tapOn(shop->closeButton);
    EXPECT_EQ(menu->getChildByTag(5000), nullptr);
    EXPECT_EQ(hostCalls, (std::vector<std::string>{"showMoreButton"}));

    // The flag is set by hand and the store stands in a plain scene. Closing detaches it, so the
    // Ref keeps it alive for the check of its parent.
    isFromGameover = true;
    ShopScreen* fromGameOver = openShop();
    Ref<ShopScreen> keep(fromGameOver);
    forgetCalls();
    tapOn(fromGameOver->closeButton);
    // No countdown is stepped through here: outside a run the store is gone as soon as the tap is
    // over.
    EXPECT_EQ(fromGameOver->parent(), nullptr);
    EXPECT_FALSE(isFromGameover) << "a later store from the menu closes as the menu's";
    EXPECT_TRUE(hostCalls.empty());
}

// A store tapped on the game-over screen and left through home before it
// opened never clears its flag; the stores opened after it still close and
// keep counters as their own openers' do.
class ShopAfterAnUnopenedGameOverStoreTest : public ShopScreenTest {
  protected:
    void SetUp() override {
        ShopScreenTest::SetUp();
        PlayArea* run = startRun();
        ASSERT_NE(run, nullptr);
        // Puts the run by hand into the state that a hit leaves, so that the game-over screen
        // comes up over a paused run.
        run->isHit = true;
        run->pauseRun();
        run->showGameOver();
        auto* gameOver = dynamic_cast<GameOver*>(run->getChildByTag(5000));
        ASSERT_NE(gameOver, nullptr);
        seconds(1.6);
        // The two taps follow each other directly, so home takes over while the store is still
        // waiting to open. Half a second later the menu is running and the flag is still set,
        // which is the state the tests of this class start from.
        tapOn(gameOver->storeButton);
        tapOn(gameOver->homeButton);
        seconds(0.5);
        menu = runningScreen<MainScreen>();
        ASSERT_NE(menu, nullptr);
        ASSERT_TRUE(isFromGameover) << "the store never opened to clear it";
        seconds(1);
    }
    MainScreen* menu = nullptr;
};

TEST_F(ShopAfterAnUnopenedGameOverStoreTest, TheMenusStoreBringsTheMoreGamesButtonBack) {
    tapOn(menu->storeButton);
    seconds(0.4);
    auto* shop = dynamic_cast<ShopScreen*>(menu->getChildByTag(5000));
    ASSERT_NE(shop, nullptr);
    // The flag is still set here, yet closing must make the host call that belongs to the menu's
    // store. A store closed as the game-over screen's makes no host call.
    forgetCalls();
    tapOn(shop->closeButton);
    EXPECT_EQ(menu->getChildByTag(5000), nullptr);
    EXPECT_EQ(hostCalls, (std::vector<std::string>{"showMoreButton"}));
}

TEST_F(ShopAfterAnUnopenedGameOverStoreTest, AStoreOverTheNextRunKeepsItsCounters) {
    // Uses up the three boosters of type 1, so that its button opens the store instead of starting
    // the booster.
    NativeInterface::DeductBooster(1, 3);
    PlayArea* run = startRun();
    ASSERT_NE(run, nullptr);
    // The run's arrays count from 0 while booster types count from 1: button 0 belongs to type 1,
    // and count label 1 shows the stock of type 2.
    tapOn(run->boosterButton[0]);
    auto* shop = dynamic_cast<ShopScreen*>(run->getChildByTag(5000));
    ASSERT_NE(shop, nullptr);
    Ref<ShopScreen> keep(shop);
    tapAndSettle(shop->priceBox[2]);
    EXPECT_EQ(NativeInterface::GetBooster(2), 4);
    EXPECT_EQ(run->boosterCountLabel[1]->getString(), "4") << "while the store is up";
    tapOn(shop->closeButton);
    // Just past the countdown of about 3.3 s, so the store has left and the run moves again.
    seconds(3.4);
    ASSERT_EQ(shop->parent(), nullptr);
    EXPECT_FALSE(run->isPaused());
    EXPECT_EQ(run->boosterCountLabel[1]->getString(), "4") << "once the run goes on";
}

TEST_F(ShopScreenTest, ARaisedStoreOnATallPhone) {
    // The platform flag, the offset and the window are set before the store is built, because its
    // position is checked right after opening.
    isIphone = true;
    I5Height = 144;
    setWindow(1080, 1920, ResolutionPolicy::FixedWidth);
    ShopScreen* shop = openShop();
    EXPECT_EQ(shop->position().y, 144);
    // The tap goes to where the box is drawn, so it buys only if the hit test follows the raised
    // position too.
    tapAndSettle(shop->priceBox[2]);
    EXPECT_EQ(NativeInterface::GetBooster(2), 4) << "hit where it is drawn";
}

class ShopOverRunTest : public ShopScreenTest {
  protected:
    void SetUp() override {
        ShopScreenTest::SetUp();
        // A booster button with an empty stock opens the store over the run.
        NativeInterface::DeductBooster(1, 3);
        // The stock is emptied before the run starts, and the tap on the button must then both
        // pause the run and mark the store as opened from the play area.
        run = startRun();
        ASSERT_NE(run, nullptr);
        tapOn(run->boosterButton[0]);
        shop = dynamic_cast<ShopScreen*>(run->getChildByTag(5000));
        ASSERT_NE(shop, nullptr);
        ASSERT_TRUE(run->isPaused());
        ASSERT_TRUE(isFromPlayArea);
    }
    PlayArea* run = nullptr;
    ShopScreen* shop = nullptr;
};

TEST_F(ShopOverRunTest, PurchasesShowOnTheRunsCounters) {
    // Costs all 100 coins, so the run's own labels, beneath the store, must change to 0 coins and
    // 4 boosters while it is still paused.
    tapAndSettle(shop->priceBox[2]);
    EXPECT_EQ(run->coinLabel->getString(), "0");
    EXPECT_EQ(run->boosterCountLabel[1]->getString(), "4");
}

TEST_F(ShopOverRunTest, ClosingCountsDownAndResumesTheRun) {
    Ref<ShopScreen> keep(shop);
    int distance = totalScore;
    // Both positions are read while the buttons still exist. Closing takes the content away, so
    // tapOn could not be used on them during the countdown.
    Vec2 close = worldCentre(shop->closeButton);
    Vec2 priceBox = worldCentre(shop->priceBox[2]);
    tapOn(shop->closeButton);
    EXPECT_EQ(shop->contentLayer, nullptr);
    seconds(0.3);
    EXPECT_EQ(shop->childrenCount(), 3u) << "the content is gone, the digits are left";
    tap(priceBox);
    tap(close);
    EXPECT_EQ(NativeInterface::GetCoin(), 100) << "touches during the countdown do nothing";

    // Each digit grows for 1 s, "3" first.
    Label* three = shop->countdownLabels[3];
    Label* two = shop->countdownLabels[2];
    // 24 frames in, two of them the closing tap, 18 the wait and four the two ignored taps, only
    // the first digit has begun to grow.
    EXPECT_GT(three->scale(), 0);
    EXPECT_EQ(two->scale(), 0);
    seconds(1.0);
    EXPECT_GT(two->scale(), 0);
    EXPECT_TRUE(run->isPaused());
    EXPECT_EQ(totalScore, distance);
    // 3.3 s after the tap (two frames of it went to the tap itself).
    seconds(3.3 - 1.0 - 0.3 - 4.0 / 60 - 2.0 / 60);
    // Frames since the close tap began: 2 for it, 18, 4 for the ignored taps, 60 and 114, which
    // makes 198 or 3.3 s. This is the last frame on which the run is still paused; the next one
    // must resume it and remove the store.
    EXPECT_TRUE(run->isPaused());
    EXPECT_EQ(shop->parent(), run);
    stepFrames(1);
    EXPECT_FALSE(run->isPaused());
    EXPECT_EQ(shop->parent(), nullptr);
    seconds(1);
    EXPECT_GT(totalScore, distance) << "the run goes on";
}

}  // namespace
