#pragma once
// The home screen: the titles, the coin balance (kept above the overlays
// opened from here), the pulsing play button, the help button and a
// settings button that fans six more buttons out and back (music, sound,
// achievements, leaderboard, rate, store). Faded copies of the character run
// up and down behind the buttons. Every button idles with exactly one
// endless action and reacts only then, so a press animation or a fly-out
// running on top makes it ignore taps.

#include "shell/ScreenLayer.h"

namespace platform {
class Label;
class Sprite;
}  // namespace platform

class MainScreen : public ScreenLayer {
  public:
    // Tags of the settings button: the state of the panel.
    static constexpr int kPanelOpen = 101;
    static constexpr int kPanelClosed = 100;

    static platform::Ref<platform::Scene> createScene();
    static platform::Ref<MainScreen> create();
    // Starts decoding the pictures the screen puts up at once, off the frame
    // loop, for the screen about to hand over to this one.
    static void preloadPictures();

    bool init() override;
    // The coin balance, and the play button's pulse once the reward popup it
    // opened has gone without starting a run.
    void update(float dt) override;
    // Two background runners.
    void createBlock();
    bool onTouchesBegan(platform::Touch* touch, platform::Event* event) override;

    platform::Vec2 settingsPosition;
    platform::Vec2 soundPosition;
    platform::Vec2 musicPosition;
    platform::Vec2 ratePosition;
    platform::Vec2 leaderboardPosition;
    platform::Vec2 achievementsPosition;
    platform::Vec2 storePosition;
    platform::Sprite* playButton = nullptr;
    platform::Sprite* settingsButton = nullptr;
    platform::Sprite* rateButton = nullptr;
    platform::Sprite* soundButton = nullptr;
    platform::Sprite* musicButton = nullptr;
    platform::Sprite* leaderboardButton = nullptr;
    platform::Sprite* achievementsButton = nullptr;
    platform::Sprite* helpButton = nullptr;
    platform::Sprite* storeButton = nullptr;
    platform::Sprite* titleSprite = nullptr;
    platform::Sprite* coinBox = nullptr;
    platform::Label* coinLabel = nullptr;

  private:
    void buildTitles();
    void buildButtons();
    void startIdleWiggle(platform::Node* button);
    void openPanel(bool menuOpening);
    void closePanel();
    void pressPlay();
    void pressSettings();
    // Added as an overlay that slides down from above the screen.
    void slideInOverlay(platform::Ref<platform::Node> overlay);
    // The `W / 768` of the window (1024 in landscape) the buttons are scaled by.
    float buttonScale() const;
};
