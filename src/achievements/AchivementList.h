#pragma once
// The overlay that lists the whole catalogue: one panel per pack in a
// vertical list that opens with a sweep from the last pack up to the first.
// An open pack shows its rows with progress; a closed one its badge, its
// reward and a lock. Built once from the store, which it only reads.

#include <array>

#include "shell/ScreenLayer.h"

namespace platform {
class Button;
class Label;
class ProgressTimer;
class ScrollView;
class Sprite;
}  // namespace platform

class AchivementList : public ScreenLayer {
  public:
    // The caller adds it as an overlay (tag 5000).
    static platform::Ref<AchivementList> create();
    static platform::Ref<platform::Scene> createScene();

    bool init() override;
    // The close button.
    bool onTouchesBegan(platform::Touch* touch, platform::Event* event) override;

    // Indexed by pack 1..15 and row 1..3; element 0 is unused.
    template <class T>
    using PerPack = std::array<T, 16>;
    template <class T>
    using PerRow = PerPack<std::array<T, 4>>;

    platform::Sprite* closeButton = nullptr;
    PerPack<platform::Sprite*> packBadge{};
    PerRow<platform::Sprite*> rowBackground{};
    PerRow<platform::ProgressTimer*> rowBar{};
    PerRow<platform::Label*> rowObjective{};
    PerPack<platform::Label*> rewardLabel{};
    PerRow<platform::Label*> rowProgress{};
    platform::ScrollView* scrollView = nullptr;
    PerPack<platform::Button*> packPanel{};

  private:
    void buildPanel(int pack);
    void showProgress(int pack);
    void lockIfClosed(int pack);
};
