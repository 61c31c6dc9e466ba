#pragma once
// The overlay that explains the game: a full-screen picture over a dark
// backdrop with a close button. The main menu slides it in from above and
// stays alive beneath it; the close button removes it again.

#include "shell/ScreenLayer.h"

namespace platform {
class Sprite;
}

class HelpScreen : public ScreenLayer {
  public:
    static platform::Ref<platform::Scene> createScene();

    bool init() override;
    bool onTouchesBegan(platform::Touch* touch, platform::Event* event) override;

    platform::Sprite* closeButton = nullptr;
};
