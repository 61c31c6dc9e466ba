#pragma once
// The overlay between the menus and a run. It shows the pack in progress
// with its rows, ticks and reward; its button starts a run. For a complete
// pack (or one whose reward is still owed) the button collects instead: the
// reward is paid with a short celebration and the popup removes itself.

#include <array>

#include "shell/ScreenLayer.h"

namespace platform {
class Label;
class SkeletonNode;
class Sprite;
}  // namespace platform

class AchivementPopup : public ScreenLayer {
  public:
    // What the main button does, as its tag.
    static constexpr int kStartTag = 10;
    static constexpr int kCollectTag = 20;

    // Built for the pack of this moment; building it for a complete pack
    // opens the next pack at once. The caller adds it as an overlay (tag
    // 5000) and slides it in; over a run it is a child of the game-over
    // layer, whose parent is the play layer.
    static platform::Ref<AchivementPopup> create();
    static platform::Ref<platform::Scene> createScene();

    bool init() override;
    // The main button.
    bool onTouchesBegan(platform::Touch* touch, platform::Event* event) override;
    // kStartTag starts a run; any other tag runs the collect sequence.
    void OpenNextScreen(int tag);

    // Indexed by row 1..3; element 0 is unused.
    template <class T>
    using PerRow = std::array<T, 4>;

    platform::SkeletonNode* boxAnimation = nullptr;
    platform::Sprite* packBadge = nullptr;
    PerRow<platform::Sprite*> rowBackground{};
    PerRow<platform::Sprite*> rowTick{};
    PerRow<platform::Label*> rowProgress{};
    PerRow<platform::Label*> rowObjective{};
    platform::Label* rewardLabel = nullptr;
    platform::Sprite* startButton = nullptr;
    int shownPack = 0;

  private:
    void buildRows();
    void showPack();
    void collect();
    void refreshRunBelow();
};
