#pragma once
// The overlay that ends a run: the distance, the best distance (kept and
// submitted to the leaderboard when this run equals or beats it) and the
// run's coins, with retry, home, leaderboard, share, achievements and store.
// When the run completed the pack in progress, the reward popup slides in
// by itself. Overlays opened from here are its children and hold its buttons.

#include "shell/ScreenLayer.h"

namespace platform {
class Label;
class Sprite;
}  // namespace platform

class GameOver : public ScreenLayer {
  public:
    // What `openNextScreen` opens, by the button that asked.
    enum Target { kRetry = 1, kHome = 2, kAchievements = 3, kStore = 4 };

    static platform::Ref<GameOver> create();
    static platform::Ref<platform::Scene> createScene();

    bool init() override;
    bool onTouchesBegan(platform::Touch* touch, platform::Event* event) override;
    // Scheduled 0.5 s after the press, so that the press is seen.
    void openNextScreen(int target);

    platform::Sprite* retryButton = nullptr;
    platform::Sprite* leaderboardButton = nullptr;
    platform::Sprite* homeButton = nullptr;
    platform::Sprite* shareButton = nullptr;
    platform::Sprite* storeButton = nullptr;
    platform::Sprite* achievementsButton = nullptr;
    platform::Label* distanceLabel = nullptr;
    platform::Label* coinsLabel = nullptr;
    platform::Label* bestLabel = nullptr;

  private:
    void buildButtons();
    void buildLabels();
    void offerReward();
    void scheduleNextScreen(int target);
};
