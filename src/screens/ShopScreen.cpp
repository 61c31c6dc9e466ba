/*
 * Lays out two pages on one content layer, sells stock and upgrades for coins, and shows the
 * results. A touch goes through the close button, then the tabs, then the page now visible, whose
 * handlers read quantity and price back from label tags. Purchases are written through
 * NativeInterface inside a batch, and the labels are then refreshed from it. Closing depends on
 * who opened the store: over a paused run the content goes first and the store stays for the
 * countdown, otherwise the store is removed at once.
 */
#include "screens/ShopScreen.h"

#include <string>

#include "achievements/AchivementStoreRules.h"
#include "platform/action/DelayTime.h"
#include "platform/action/Instant.h"
#include "platform/action/Sequence.h"
#include "platform/host/MessageBox.h"
#include "platform/nodes/Label.h"
#include "platform/nodes/Layer.h"
#include "platform/nodes/Sprite.h"
#include "platform/port/Platform.h"
#include "platform/runtime/Director.h"
#include "platform/storage/UserDefault.h"
#include "screens/MainScreen.h"
#include "shell/Globals.h"
#include "shell/NativeInterface.h"
#include "shell/Overlay.h"
#include "shell/RunControl.h"
#include "shell/SaturatingInt.h"
#include "shell/ScreenButton.h"
#include "shell/ScreenStyle.h"
#include "shell/ScreenToolkit.h"

using namespace platform;

namespace {

// Coins for one piece, by booster type. It is also the step by which the shown price moves when
// the quantity changes.
constexpr int kUnitPrice[Booster::kArrayLength] = {0, 150, 100, 200, 250};
constexpr const char* kStockIcon[Booster::kArrayLength] = {"", "magnet_bg.png", "slowmo_bg.png",
                                                           "bullet_bg.png", "shield_bg.png"};
constexpr const char* kCard[Booster::kArrayLength] = {
    "", "magnet_bg_store.png", "slowmo_bg_store.png", "bullet_bg_store.png", "shield_bg_store.png"};
constexpr Vec2 kCardPosition[Booster::kArrayLength] = {
    {}, {282.86f, 536.56f}, {485.14f, 536.56f}, {282.86f, 347.03f}, {485.14f, 347.03f}};
constexpr Vec2 kPriceBoxPosition[Booster::kArrayLength] = {
    {}, {282.857f, 447.059f}, {485.143f, 447.059f}, {282.857f, 257.804f}, {485.143f, 257.804f}};
constexpr const char* kUpgradeRow[Booster::kArrayLength] = {
    "", "btn_magnet_upgrade.png", "btn_slowmo_upgrade.png", "btn_bullet_upgrade.png",
    "btn_shield_upgrade.png"};
constexpr float kUpgradeRowY[Booster::kArrayLength] = {0, 736.71f, 601.14f, 465.57f, 330};
// A booster runs this many seconds per power level.
constexpr int kSecondsPerLevel = 3;

// Tag and text are set together because later sums and purchases read the tag, not the text.
void showNumber(Label* label, int number) {
    label->setTag(number);
    label->setString(std::to_string(number));
}

// Power level 2 gives "6 SEC". The multiplication saturates, so a huge stored level cannot
// overflow.
std::string secondsText(int type) {
    return std::to_string(saturatingMultiply(kSecondsPerLevel, NativeInterface::GetPower(type))) +
           " SEC";
}

void alertShortOfCoins() {
    Platform::messageBox().show("you have not sufficient coins.", "Alert ");
}

}  // namespace

Ref<Scene> ShopScreen::createScene() {
    return sceneWithScreen<ShopScreen>();
}

bool ShopScreen::init() {
    if (!startScreen("ShopScreen")) return false;
    auto content = Layer::create();
    addChild(content);
    contentLayer = content.get();
    // On the store itself, so they outlive the content when closing over a run.
    countdownLabels = createCountdownDigits(this);

    addBackdrop(contentLayer);
    storeBackground = createSprite(contentLayer, "store_bg.png", {384, 536.96f}, 0, 0);
    closeButton = createSprite(contentLayer, "btn_close.png", {718, 974}, 0, 0);
    buildStockIcons();

    auto store = Layer::create();
    contentLayer->addChild(store);
    storePage = store.get();
    storeTab = createSprite(contentLayer, "store_1.png", {289.227f, 828.114f}, 0, 0);
    upgradeTab = createSprite(contentLayer, "upgrade_2.png", {478.773f, 828.114f}, 0, 0);
    buildStorePage();

    auto upgrades = Layer::create();
    contentLayer->addChild(upgrades);
    upgradePage = upgrades.get();
    // The store page shows first, in step with the tab pictures chosen above; from here on
    // showPage() keeps just one page visible.
    upgradePage->setVisible(false);
    buildUpgradePage();

    liftOnPhone();
    scheduleUpdate();
    return true;
}

void ShopScreen::buildStockIcons() {
    for (int type : Booster::kAll) {
        // Icons stand 90 apart by type: type 1 at x 239.55, type 3 at 419.55.
        stockIcon[type] = createSprite(contentLayer, kStockIcon[type],
                                       {239.55f + 90 * (type - 1), 973.44f}, 0, 0);
        stockLabel[type] =
            createLabelWithTTF(stockIcon[type], std::to_string(NativeInterface::GetBooster(type)),
                               kScreenFont, {40, 14}, 30, kCounterColor, 10, 0);
    }
}

void ShopScreen::buildStorePage() {
    for (int type : Booster::kAll) {
        Sprite* card = createSprite(storePage, kCard[type], kCardPosition[type], 0, 0);
        boosterCard[type] = card;
        minusButton[type] = createSprite(card, "btn_minus.png", {26.37f, 27.365f}, 0, 0);
        plusButton[type] = createSprite(card, "btn_plus.png", {152.923f, 27.365f}, 0, 0);
        // The 1 after the colour is the label's tag, the starting quantity, and has to agree with
        // the text.
        quantityLabel[type] =
            createLabelWithTTF(card, "1", kScreenFont, {89.791f, 27.365f}, 37, kCounterColor, 1, 0);
    }
    for (int type : Booster::kAll) {
        priceBox[type] =
            createSprite(storePage, "coin_bg_store.png", kPriceBoxPosition[type], 0, 0);
        // The tag starts as the price of one piece, matching the starting quantity of 1.
        priceLabel[type] =
            createLabelWithTTF(priceBox[type], std::to_string(kUnitPrice[type]), kScreenFont,
                               {61.704f, 24}, 37, kCounterColor, kUnitPrice[type], 0);
    }
}

void ShopScreen::buildUpgradePage() {
    for (int type : Booster::kAll) {
        upgradeRow[type] =
            createSprite(upgradePage, kUpgradeRow[type], {384, kUpgradeRowY[type]}, 0, 0);
        durationLabel[type] = createLabelWithTTF(upgradeRow[type], secondsText(type), kScreenFont,
                                                 {199.215f, 30.5f}, 37, kCounterColor, 100, 0);
    }
    for (int type : Booster::kAll) {
        // Rows are 135 apart going down: type 1 at 677.637, type 2 at 542.637.
        float y = 677.637f - 135 * (type - 1);
        int price = NativeInterface::getPowerPrice(type);
        upgradeButton[type] =
            createSprite(upgradePage, "btn_coin_upgrade.png", {498.361f, y}, 0, 0);
        // The price is stored as the tag too, and upgrade() charges what it finds there.
        upgradePriceLabel[type] =
            createLabelWithTTF(upgradeButton[type], std::to_string(price), kScreenFont,
                               {40.141f, 18}, 30, kCounterColor, price, 0);
        int power = NativeInterface::GetPower(type);
        // With power 2, dots 1 and 2 are filled and 3 to 5 are empty; their x runs from 234.25 to
        // 397.25.
        for (int level = 1; level <= kMaxPower; ++level) {
            upgradeDots[type][level] = createSprite(
                upgradePage, level <= power ? "upgrade_dot_fill.png" : "upgrade_dot_bg.png",
                {234.25f + 40.75f * (level - 1), y}, 0, 0);
        }
        // At level 5 the button starts dimmed, which is also what makes handleUpgradePage() pass
        // over it.
        if (power > kMaxPower - 1) upgradeButton[type]->setOpacity(kMaxedOpacity);
    }
}

void ShopScreen::update(float) {
    // Without a run beneath, as in the main menu, there is nothing to refresh.
    if (RunControl* run = runBeneath()) run->updateBoosterCounter();
}

RunControl* ShopScreen::runBeneath() const {
    // A game-over store the player left before it opened keeps its flag set
    // into later runs: each flag looks for the run where its opener puts
    // the store, and one finding nothing does not hide the other's run.
    if (isFromPlayArea) {
        if (RunControl* run = runOf(parent())) return run;
    }
    // Here the store sits on the game-over screen, which itself sits on the run, so the search
    // starts one parent higher.
    if (isFromGameover && parent()) return runOf(parent()->parent());
    return nullptr;
}

bool ShopScreen::onTouchesBegan(Touch* touch, Event*) {
    // The handler may remove the store; it must live until the handler returns.
    Ref<ShopScreen> self(this);
    touchLocation = Director::instance().convertToGL(touch->locationInView());
    if (hasOverlay(*this)) return true;

    if (contentLayer && isTouched(closeButton, pointInParentOf(closeButton, touchLocation))) {
        close();
        // Without a parent the store has been removed and the touch is finished. When closing over
        // a run the parent is still there, and the null contentLayer stops the tests below
        // instead.
        if (!parent()) return true;
    }
    // contentLayer is checked before the button is used, because the buttons are removed together
    // with the content.
    auto hit = [this](const Node* button) {
        return contentLayer && isButtonHit(button, pointInParentOf(button, touchLocation));
    };
    if (hit(storeTab)) {
        playSound("btn.mp3");
        SmartJellyEffect(storeTab);
        showPage(true);
    }
    if (hit(upgradeTab)) {
        playSound("btn.mp3");
        SmartJellyEffect(upgradeTab);
        showPage(false);
    }
    // Visibility is read after the tabs were handled, so a tap that switched pages is tested
    // against the page it has just opened.
    if (contentLayer && storePage->isVisible()) {
        handleStorePage();
    } else if (contentLayer && upgradePage->isVisible()) {
        handleUpgradePage();
    }
    return true;
}

void ShopScreen::onTouchesMoved(Touch* touch, Event*) {
    touchLocation = Director::instance().convertToGL(touch->locationInView());
}

void ShopScreen::onTouchesEnded(Touch* touch, Event*) {
    touchLocation = Director::instance().convertToGL(touch->locationInView());
}

void ShopScreen::close() {
    SmartJellyEffect(closeButton);
    playSound("btn.mp3");
    if (isFromPlayArea) {
        // The content stays for 0.3 s, the same time the first digit waits before it starts to
        // grow.
        contentLayer->runAction(Sequence::create(DelayTime::create(0.3), RemoveSelf::create()));
        // From here on no test of this or any later touch can succeed.
        contentLayer = nullptr;
        startCountdown(countdownLabels);
        // The timer belongs to the store, which is why the store itself stays attached until the
        // countdown is over.
        scheduleOnce([this](float) { resumeGame(); }, kResumeDelay, "resumeGame");
    } else if (isFromGameover && !dynamic_cast<MainScreen*>(parent())) {
        // The flag may be left over from a game-over store that never
        // opened: the menu's store is the menu's all the same.
        isFromGameover = false;
        removeFromParent();
    } else {
        removeFromParent();
        NativeInterface::showMoreButton(1);
    }
}

void ShopScreen::resumeGame() {
    // Holds the store while it removes itself: the parent's reference may be
    // the last, and `this` must stay valid to the end of the call.
    Ref<ShopScreen> self(this);
    // The run is looked up through the parent, so it must be resumed before the store leaves it.
    if (RunControl* run = runOf(parent())) run->resumeRun();
    removeFromParent();
}

// Picture 1 of a tab is the selected look and picture 2 the other, so the two tabs are set to
// opposite numbers.
void ShopScreen::showPage(bool store) {
    storeTab->setTexture(store ? "store_1.png" : "store_2.png");
    upgradeTab->setTexture(store ? "upgrade_2.png" : "upgrade_1.png");
    storePage->setVisible(store);
    upgradePage->setVisible(!store);
}

void ShopScreen::handleStorePage() {
    for (int type : Booster::kAll) {
        int quantity = quantityLabel[type]->tag();
        // The limits are checked here and not in changeQuantity(): minus works down to 1, plus up
        // to kMaxQuantity.
        if (quantity > 1 &&
            isButtonHit(minusButton[type], pointInParentOf(minusButton[type], touchLocation))) {
            changeQuantity(type, -1);
        }
        // Read again, since the minus button may just have changed it.
        quantity = quantityLabel[type]->tag();
        if (quantity < kMaxQuantity &&
            isButtonHit(plusButton[type], pointInParentOf(plusButton[type], touchLocation))) {
            changeQuantity(type, +1);
        }
    }
    // Purchases come after the quantity buttons, so buy() sees the tags as this touch left them.
    for (int type : Booster::kAll) {
        if (isButtonHit(priceBox[type], pointInParentOf(priceBox[type], touchLocation))) buy(type);
    }
}

void ShopScreen::handleUpgradePage() {
    for (int type : Booster::kAll) {
        Sprite* button = upgradeButton[type];
        // A maxed button is dimmed; the press animation does not hold a tap back.
        if (button->opacity() == 255 && isTouched(button, pointInParentOf(button, touchLocation))) {
            upgrade(type);
        }
    }
}

// Keeps the price tag equal to quantity times unit price. For type 1, going from 3 to 4 pieces
// moves the price from 450 to 600. The caller has already checked that the new quantity is in
// range.
void ShopScreen::changeQuantity(int type, int by) {
    playSound("btn.mp3");
    showNumber(quantityLabel[type], quantityLabel[type]->tag() + by);
    showNumber(priceLabel[type], priceLabel[type]->tag() + by * kUnitPrice[type]);
}

void ShopScreen::buy(int type) {
    playSound("btn.mp3");
    SmartJellyEffect(priceBox[type]);
    // This is the total for the chosen quantity, not the unit price. A balance exactly equal to it
    // is enough.
    int price = priceLabel[type]->tag();
    if (NativeInterface::GetCoin() < price) {
        alertShortOfCoins();
        return;
    }
    // The quantity is left as it is after the purchase, so another tap buys the same number again.
    int quantity = quantityLabel[type]->tag();
    {
        // The coins, the stock and the counter are paid and delivered in one
        // commit: no moment of the game's end leaves one without the other.
        UserDefault::Batch purchase;
        NativeInterface::DeductCoin(price);
        NativeInterface::AddBooster(type, quantity);
        AchivementStoreRules::boostersBought(quantity);
    }
    // The count is read back from the stock after the batch has closed, not worked out from the
    // old label.
    stockLabel[type]->setString(std::to_string(NativeInterface::GetBooster(type)));
    SmartJellyEffect(stockIcon[type]);
}

void ShopScreen::upgrade(int type) {
    Sprite* button = upgradeButton[type];
    playSound("btn_upagrade_tap.mp3");
    SmartJellyEffect(button);
    // The price is taken before anything is written, because UpgradePowerPrice() below changes the
    // stored one.
    int price = upgradePriceLabel[type]->tag();
    if (NativeInterface::GetCoin() < price) {
        alertShortOfCoins();
    } else {
        {
            // Coins, price and level in one commit, so the price always
            // matches the level.
            UserDefault::Batch purchase;
            AchivementStoreRules::boosterUpgraded();
            NativeInterface::DeductCoin(price);
            NativeInterface::UpgradePowerPrice(type);
            NativeInterface::UpgradePower(type);
        }
        // The new price goes into the tag as well, so the next tap is charged the raised amount.
        showNumber(upgradePriceLabel[type], NativeInterface::getPowerPrice(type));
        // This is the level just reached, and only its dot needs filling: going from 2 to 3
        // changes dot 3. The range check keeps the index within the dots that were created.
        int power = NativeInterface::GetPower(type);
        if (power >= 1 && power <= kMaxPower)
            upgradeDots[type][power]->setTexture("upgrade_dot_fill.png");
        durationLabel[type]->setString(secondsText(type));
    }
    // Reaching level 5 dims the button, and its lowered opacity then keeps further taps from
    // getting here.
    if (NativeInterface::GetPower(type) > kMaxPower - 1) button->setOpacity(kMaxedOpacity);
}
