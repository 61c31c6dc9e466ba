#pragma once
// Stands in for the screens a run puts over itself (the continue offer, the
// game-over screen, the pause screen and the store) until they exist: a
// dimmed layer with a title, where a tap does what the real screen's main
// button would and removes the layer. Taps while it is hidden do nothing.

#include <functional>
#include <string>

#include "shell/ScreenLayer.h"

class PlaceholderOverlay : public ScreenLayer {
  public:
    enum class Purpose { ContinueOffer, GameOver, Pause, Store };

    static platform::Ref<PlaceholderOverlay> create(Purpose purpose, std::function<void()> onTap);
    PlaceholderOverlay(Purpose purpose, std::function<void()> onTap);

    bool init() override;
    bool onTouchesBegan(platform::Touch* touch, platform::Event* event) override;

    Purpose purpose() const { return purpose_; }
    static const char* titleOf(Purpose purpose);

  private:
    Purpose purpose_;
    std::function<void()> onTap_;
};
