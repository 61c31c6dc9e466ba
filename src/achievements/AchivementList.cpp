/*
 * Builds the scrolling overview of all packs once, in init, and then handles only scrolling and
 * the close button. For each pack it creates a panel with placeholder contents, fills in texts and
 * progress from the catalogue and the store, and finally either opens the badge or hides the rows
 * behind a lock. These steps share the per-pack and per-row pointer arrays, so the panel has to be
 * built before the other two run. Progress made after init does not appear until a new list is
 * created.
 */
#include "achievements/AchivementList.h"

#include "achievements/AchivementCatalogue.h"
#include "achievements/AchivementProgress.h"
#include "achievements/ObjectiveText.h"
#include "platform/action/DelayTime.h"
#include "platform/action/Ease.h"
#include "platform/action/Instant.h"
#include "platform/action/Move.h"
#include "platform/action/Sequence.h"
#include "platform/nodes/Label.h"
#include "platform/nodes/Sprite.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/ProgressTimer.h"
#include "platform/widgets/ScrollView.h"
#include "shell/Globals.h"
#include "shell/NativeInterface.h"
#include "shell/Overlay.h"
#include "shell/ScreenButton.h"
#include "shell/ScreenStyle.h"
#include "shell/ScreenToolkit.h"

using namespace platform;

namespace {

// The view is centred at y 90, so it spans -660 to 840 in the layer, and its lower part lies below
// the layer's origin. The content leaves room for that: with the list at its bottom, the centre of
// pack 15 sits at 970 - 660 = 310.
constexpr Size kListSize{768, 1500};
constexpr Size kListContentSize{768, 6275};
constexpr Color3 kOrange{243, 109, 5};

// Distances of a row's items below the panel's top edge.
struct RowLayout {
    // The progress text is set 2 units lower than its bar's centre, and the objective about 38
    // units above the bar.
    float bar;
    float progress;
    float objective;
};
// Element 0 is a filler so that rows can be indexed 1 to 3, like the arrays of the class.
constexpr RowLayout kRows[4] = {{},
                                {70.585f, 72.585f, 32.881f},
                                {158.595f, 160.595f, 120.981f},
                                {246.593f, 248.593f, 208.968f}};
constexpr float kRowX = 452.478f;
// An objective is centred on its line; it must clear the panel's edge or the
// bar above it and its own bar below.
constexpr float kObjectiveHeight = 45;
constexpr float kTextX = 382.736f;

// The returned pointer does not own the label; it is usable as long as the parent keeps its child.
Label* addWrappedLabel(Node* parent, const std::string& text, Vec2 position, float size,
                       float width, TextHAlignment alignment) {
    auto label = Label::createWithTTF(text, kScreenFont, size, {width, 0}, alignment);
    label->setPosition(position);
    label->setColor(kCaptionColor);
    label->setTag(0);
    parent->addChild(label, 0);
    return label.get();
}

}  // namespace

// Gives null when init fails, so callers must test the result before adding it.
Ref<AchivementList> AchivementList::create() {
    auto list = make<AchivementList>();
    return list->init() ? list : nullptr;
}

Ref<Scene> AchivementList::createScene() {
    return sceneWithScreen<AchivementList>();
}

bool AchivementList::init() {
    if (!startScreen("AchivementList", Dispatch::SwitchedOn)) return false;
    createSprite(this, "bg.png", {384, 512}, 0, 0);
    createSprite(this, "achiev_title.png", {384, I5Height + 951.951f}, 0, 0);
    closeButton = createSprite(this, "btn_close.png", {718, I5Height + 974}, 0, 0);

    auto list = ScrollView::create(kListSize);
    list->setAnchorPoint({0.5f, 0.5f});
    list->setPosition(384, 90);
    addChild(list, 200);
    list->setInnerContainerSize(kListContentSize);
    scrollView = list.get();
    // The list opens on its last pack and sweeps up to the first.
    scrollView->jumpToBottom();
    scrollView->scrollToTop(1.5f, true);

    // The order within the loop matters: showProgress writes to labels and bars that buildPanel
    // stored, and lockIfClosed hides those same nodes.
    for (int pack = 1; pack <= kAchivementPackCount; ++pack) {
        buildPanel(pack);
        showProgress(pack);
        lockIfClosed(pack);
    }
    return true;
}

void AchivementList::buildPanel(int pack) {
    // Panels only scroll with the list; tapping one does nothing.
    auto panel = Button::create("achiev_pannel.png", "achiev_pannel.png", "achiev_pannel.png");
    // Panels are 365 apart, counted down from the top: pack 1 is at 6445 - 365 = 6080, pack 15 at
    // 970. Another pack or a taller panel needs a new content height as well as a new offset here.
    panel->setPosition(kListSize.width / 2, 6445 - 365.0f * pack);
    panel->setTag(100 + pack);
    panel->setScale(1.0f);
    scrollView->innerContainer()->addChild(panel, 100);
    packPanel[pack] = panel.get();

    // Child positions count up from the panel's bottom edge while RowLayout measures down from the
    // top, hence the subtractions.
    const float top = panel->contentSize().height;
    // Starts with the closed picture; lockIfClosed swaps it for an open pack.
    packBadge[pack] =
        createSprite(panel.get(), achivementBadgeImage(pack, false), {60, top - 60}, 0, 0);
    packBadge[pack]->setScale(0.5f);

    for (int row = 1; row <= 3; ++row) {
        const RowLayout& at = kRows[row];
        rowBackground[pack][row] =
            createSprite(panel.get(), "progress_bg.png", {kRowX, top - at.bar}, 0, 0);

        auto bar = ProgressTimer::create(Sprite::create("progress_fill.png"));
        bar->setType(ProgressTimer::Type::Bar);
        // Anchors the bar at its left end and, with the change rate below, lets only its width
        // vary, so it fills from left to right.
        bar->setMidpoint({0, 0});
        bar->setBarChangeRate({1, 0});
        bar->setPosition(kRowX, top - at.bar);
        // Like the "10/50" and the texts below, only a placeholder that showProgress replaces
        // before init returns.
        bar->setPercentage(80);
        panel->addChild(bar, 0);
        rowBar[pack][row] = bar.get();

        rowProgress[pack][row] = createLabelWithTTF(panel.get(), "10/50", kScreenFont,
                                                    {kRowX, top - at.progress}, 20, kOrange, 0, 0);
        rowObjective[pack][row] =
            addWrappedLabel(panel.get(), "Set Achievement objective here",
                            {kTextX, top - at.objective}, 30, 550, TextHAlignment::Left);
    }
    rewardLabel[pack] = addWrappedLabel(panel.get(), "Reward:", {kTextX, top - 279.392f}, 25, 600,
                                        TextHAlignment::Center);
}

// Dereferences both lookups without a null test. That holds because init passes packs 1 to 15 and
// the rows are 1 to 3, so ids run from 1 to 3 * 14 + 3 = 45.
void AchivementList::showProgress(int pack) {
    rewardLabel[pack]->setString(findAchivementPack(pack)->rewardText);
    for (int row = 1; row <= 3; ++row) {
        const Achivement& achivement = *findAchivement(achivementIdOf(pack, row));
        setObjectiveText(*rowObjective[pack][row], achivement.objective, 30, {550, 0},
                         TextHAlignment::Left, kObjectiveHeight);
        rowBar[pack][row]->setPercentage(static_cast<float>(achivementProgressPercent(achivement)));
        rowProgress[pack][row]->setString(achivementProgressLabel(achivement));
    }
}

// A true answer from isUnableAchivementPack is treated as an open pack: the badge changes and the
// rows stay visible. Otherwise the rows are hidden, but the reward text remains, so a player can
// see what a locked pack pays.
void AchivementList::lockIfClosed(int pack) {
    if (NativeInterface::isUnableAchivementPack(pack)) {
        packBadge[pack]->setTexture(achivementBadgeImage(pack, true));
        return;
    }
    for (int row = 1; row <= 3; ++row) {
        rowBackground[pack][row]->setVisible(false);
        rowBar[pack][row]->setVisible(false);
        rowProgress[pack][row]->setVisible(false);
        rowObjective[pack][row]->setVisible(false);
    }
    Size panel = packPanel[pack]->contentSize();
    createSprite(packPanel[pack], "lock.png", {panel.width / 2, panel.height / 2}, 0, 0);
}

// While another overlay lies on top, touches are consumed without effect, so the close button
// cannot be hit through it.
bool AchivementList::onTouchesBegan(Touch* touch, Event*) {
    storeTouch(touch);
    if (hasOverlay(*this)) return true;
    if (isButtonHit(closeButton, touchLocation)) {
        playSound("btn.mp3");
        SmartJellyEffect(closeButton);
        // The list waits 0.2 seconds for the button's effect, slides up one screen height of 1024,
        // and removes itself last, since removal would cut the slide short.
        runAction(Sequence::create(
            Ref<FiniteTimeAction>(DelayTime::create(0.2)),
            Ref<FiniteTimeAction>(EaseBackOut::create(MoveBy::create(0.2, {0, 1024}))),
            Ref<FiniteTimeAction>(RemoveSelf::create())));
    }
    return true;
}
