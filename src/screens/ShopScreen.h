#pragma once
// The store overlay: coins buy booster stock (a quantity of 1 to 100 at a
// unit price) on one page and booster upgrades (a longer booster, at a
// price that doubles each time) on the other. Quantities and prices live in
// the tags of their labels, which always show the same number. Opened from
// the main menu, from the game-over screen and from a paused run; over a run
// it closes with a 3-2-1 countdown and then resumes the run.

#include <array>

#include "screens/ResumeCountdown.h"
#include "shell/Booster.h"
#include "shell/ScreenLayer.h"

namespace platform {
class Label;
class Sprite;
}  // namespace platform

class RunControl;

class ShopScreen : public ScreenLayer {
  public:
    static constexpr int kMaxQuantity = 100;
    static constexpr int kMaxPower = 5;
    // Opacity of an upgrade button at the top level; it ignores taps.
    static constexpr int kMaxedOpacity = 150;

    static platform::Ref<platform::Scene> createScene();

    bool init() override;
    // Keeps the booster counters of the run beneath up to date.
    void update(float dt) override;
    bool onTouchesBegan(platform::Touch* touch, platform::Event* event) override;
    void onTouchesMoved(platform::Touch* touch, platform::Event* event) override;
    void onTouchesEnded(platform::Touch* touch, platform::Event* event) override;
    // Resumes the run beneath (four levels, the mirror of its pause) and
    // removes the store.
    void resumeGame();

    // Per-booster arrays are indexed by Booster::Type; element 0 is unused.
    template <class T>
    using PerBooster = std::array<T, Booster::kArrayLength>;

    // The store keeps `touchLocation` in world coordinates: its buttons sit
    // on nested layers, and each test carries the point into the button's parent.
    platform::Sprite* storeBackground = nullptr;
    // Every visible node of the store; null once closing over a run has begun.
    platform::Node* contentLayer = nullptr;
    CountdownDigits countdownLabels{};
    platform::Node* storePage = nullptr;
    platform::Node* upgradePage = nullptr;
    platform::Sprite* storeTab = nullptr;
    platform::Sprite* upgradeTab = nullptr;
    PerBooster<platform::Sprite*> boosterCard{};
    PerBooster<platform::Sprite*> upgradeRow{};
    // By type and level 1..5.
    PerBooster<std::array<platform::Sprite*, 6>> upgradeDots{};
    PerBooster<platform::Sprite*> upgradeButton{};
    PerBooster<platform::Sprite*> stockIcon{};
    PerBooster<platform::Sprite*> priceBox{};
    platform::Sprite* closeButton = nullptr;

  private:
    // The run whose counters the store keeps up to date, or null.
    RunControl* runBeneath() const;
    void buildStockIcons();
    void buildStorePage();
    void buildUpgradePage();
    void close();
    void showPage(bool store);
    void handleStorePage();
    void handleUpgradePage();
    void changeQuantity(int type, int by);
    void buy(int type);
    void upgrade(int type);

    // The labels inside the cards, price boxes, stock icons and upgrade rows.
    PerBooster<platform::Sprite*> minusButton{};
    PerBooster<platform::Sprite*> plusButton{};
    PerBooster<platform::Label*> quantityLabel{};
    PerBooster<platform::Label*> priceLabel{};
    PerBooster<platform::Label*> stockLabel{};
    PerBooster<platform::Label*> durationLabel{};
    PerBooster<platform::Label*> upgradePriceLabel{};
};
