#pragma once
// The overlay of the run's pause button, shown over a paused run: resume
// (after a 3-2-1 countdown, with the run exactly where it stopped), retry (a
// fresh run), home (the main menu) and the sound and music switches.

#include "screens/ResumeCountdown.h"
#include "shell/ScreenLayer.h"

namespace platform {
class Sprite;
}

class PauseScreen : public ScreenLayer {
  public:
    static platform::Ref<platform::Scene> createScene();

    bool init() override;
    bool onTouchesBegan(platform::Touch* touch, platform::Event* event) override;
    // Resumes the run beneath (four levels, the mirror of its pause) and
    // removes the pause screen.
    void resumeGame();

    // The backdrop, the title and the buttons; gone once resume is chosen.
    platform::Node* panel = nullptr;
    platform::Sprite* resumeButton = nullptr;
    platform::Sprite* retryButton = nullptr;
    platform::Sprite* homeButton = nullptr;
    platform::Sprite* soundButton = nullptr;
    platform::Sprite* musicButton = nullptr;
    CountdownDigits countdownLabel{};

  private:
    void resume();
};
