/*
 * Shows one pack's objectives and reward, and works in one of two modes chosen by takePopupPack:
 * starting a run or collecting a finished pack's reward. The mode is kept in the tag of the single
 * button, which the touch handler reads and passes to OpenNextScreen after a short delay. Starting
 * replaces the whole scene. Collecting pays the reward, covers the popup with a box animation and
 * flying icons, refreshes a run underneath if there is one, and then removes the popup.
 */
#include "achievements/AchivementPopup.h"

#include <cstdio>

#include "achievements/AchivementCatalogue.h"
#include "achievements/AchivementProgress.h"
#include "achievements/AchivementReward.h"
#include "achievements/ObjectiveText.h"
#include "gameplay/PlayArea.h"
#include "platform/action/Animate.h"
#include "platform/action/DelayTime.h"
#include "platform/action/Fade.h"
#include "platform/action/Instant.h"
#include "platform/action/Jump.h"
#include "platform/action/Repeat.h"
#include "platform/action/Scale.h"
#include "platform/action/Sequence.h"
#include "platform/action/Spawn.h"
#include "platform/nodes/Label.h"
#include "platform/nodes/Sprite.h"
#include "platform/runtime/Director.h"
#include "platform/widgets/SkeletonNode.h"
#include "shell/NativeInterface.h"
#include "shell/Overlay.h"
#include "shell/RunControl.h"
#include "shell/ScreenButton.h"
#include "shell/ScreenStyle.h"
#include "shell/ScreenToolkit.h"

using namespace platform;

namespace {

constexpr Color3 kPeach{243, 161, 97};
// Element 0 is unused, so rows index from 1. Rows are 168.513 apart, and each progress text below
// sits roughly 65 units under its row's centre.
constexpr float kRowY[4] = {0, 671, 502.487f, 333.974f};
constexpr float kProgressY[4] = {0, 606.927f, 437.719f, 267.335f};
constexpr const char* kPlaceholderObjective[4] = {
    "", "- RUN 1000 KILOMETERS IN SINGLE RUN WITHOUT COLLECTING COINS", "COLLECT 50 COINS",
    "COLLECT 50 COINS"};
// An objective stays inside its row's background.
constexpr float kObjectiveHeight = 82;
// The popup stays this long after the last reward icon has faded.
constexpr float kLingerSeconds = 2;

// Six pictures, badge_0 to badge_5, at 0.1 seconds each make one loop of 0.6 seconds.
Animation tickAnimation() {
    Animation animation;
    for (int frame = 0; frame <= 5; ++frame) {
        char name[32];
        std::snprintf(name, sizeof name, "badge_%d.png", frame);
        animation.frames.push_back(name);
    }
    animation.delayPerFrame = 0.1;
    return animation;
}

// Grows while it jumps out of the box sideways, then fades.
Ref<FiniteTimeAction> rewardIconFlight(const RewardIcon& icon) {
    // The steps run in turn, but scaling and jumping run together, so the fade starts when the 0.8
    // second jump ends. An icon with delay 2.5 is gone at 2.5 + 0.8 + 0.2 = 3.5 seconds.
    // rewardIconsEnd computes the same sum, so a change to this sequence has to be made there too.
    return Sequence::create(
        Ref<FiniteTimeAction>(DelayTime::create(icon.delay)),
        Ref<FiniteTimeAction>(Spawn::create(
            Ref<FiniteTimeAction>(ScaleTo::create(kRewardIconGrowSeconds, 1.0f)),
            Ref<FiniteTimeAction>(JumpBy::create(kRewardIconJumpSeconds, {icon.dx, -50}, 300, 1)))),
        Ref<FiniteTimeAction>(FadeOut::create(kRewardIconFadeSeconds)));
}

}  // namespace

Ref<AchivementPopup> AchivementPopup::create() {
    auto popup = make<AchivementPopup>();
    return popup->init() ? popup : nullptr;
}

Ref<Scene> AchivementPopup::createScene() {
    return sceneWithScreen<AchivementPopup>();
}

bool AchivementPopup::init() {
    if (!startScreen("AchivementPopup", Dispatch::SwitchedOn)) return false;
    addBackdrop(this);
    const PopupPack popupPack = takePopupPack();
    // Has to be set before the badge is created and showPack runs; collect reads it again later to
    // decide what to pay.
    shownPack = popupPack.pack;
    createSprite(this, "achievements_bg.png", {384, 512}, 0, 0);
    packBadge = createSprite(this, achivementBadgeImage(shownPack, false), {384, 805.256f}, 0, 0);
    buildRows();
    startButton = createSprite(this, "btn_start.png", {384, 126.642f}, kStartTag, 0);
    rewardLabel =
        createLabelWithTTF(this, "", kScreenFont, {384, 188.729f}, 25, kCaptionColor, 0, 0);

    // Collect mode reuses the nodes already built, changing the badge, the button picture and the
    // tag. The tag is what decides the action on touch; the picture alone has no effect.
    if (popupPack.collect) {
        packBadge->setTexture(achivementBadgeImage(shownPack, true));
        startButton->setTexture("btn_collect.png");
        startButton->setTag(kCollectTag);
    }
    showPack();
    liftOnPhone();
    return true;
}

// The objective labels are children of their row's background, so their position is relative to
// it. Ticks and progress texts belong to the popup itself and therefore use the row heights
// directly.
void AchivementPopup::buildRows() {
    for (int row = 1; row <= 3; ++row) {
        rowBackground[row] = createSprite(this, "achi_bg_1.png", {384.099f, kRowY[row]}, 0, 0);
    }
    for (int row = 1; row <= 3; ++row) {
        auto label = Label::createWithTTF(kPlaceholderObjective[row], kScreenFont, 35, {400, 0},
                                          TextHAlignment::Left);
        label->setPosition(332, 47);
        label->setColor(kCaptionColor);
        rowBackground[row]->addChild(label, 0);
        rowObjective[row] = label.get();
    }
    for (int row = 1; row <= 3; ++row) {
        rowTick[row] = createSprite(this, "badge_0.png", {152.911f, kRowY[row]}, 0, 0);
        rowTick[row]->setVisible(false);
        // Animating while hidden, so a tick shown later is already in motion.
        rowTick[row]->runAction(RepeatForever::create(Animate::create(tickAnimation())));
    }
    for (int row = 1; row <= 3; ++row) {
        rowProgress[row] =
            createLabelWithTTF(this, "", kScreenFont, {384, kProgressY[row]}, 30, kPeach, 0, 0);
    }
}

// Replaces the placeholders with the pack's own texts. With a number outside 1 to 15 it returns
// early and the nodes keep what buildRows gave them. Once the pack is found, its three ids are
// within the catalogue, so findAchivement needs no null test.
void AchivementPopup::showPack() {
    const AchivementPack* pack = findAchivementPack(shownPack);
    if (!pack) return;
    rewardLabel->setString(pack->rewardText);
    for (int row = 1; row <= 3; ++row) {
        const Achivement& achivement = *findAchivement(achivementIdOf(shownPack, row));
        setObjectiveText(*rowObjective[row], achivement.objective, 35, {400, 0},
                         TextHAlignment::Left, kObjectiveHeight);
        rowProgress[row]->setString(achivementProgressLabel(achivement));
        // Ticks start hidden and are only ever switched on here, one for each achievement already
        // unlocked.
        if (NativeInterface::isAchivementUnlock(achivement.id)) rowTick[row]->setVisible(true);
    }
}

bool AchivementPopup::onTouchesBegan(Touch* touch, Event*) {
    storeTouch(touch);
    if (hasOverlay(*this)) return true;
    // A popup still sliding in, or already collecting, runs an action.
    if (isButtonHit(startButton, touchLocation) && numberOfRunningActions() == 0) {
        playSound("btn.mp3");
        SmartJellyEffect(startButton);
        // The tag is read at the touch and copied into the callback, so the delayed call acts on
        // the mode the player saw. The half second leaves time for the button's effect.
        const int tag = startButton->tag();
        scheduleOnce([this, tag](float) { OpenNextScreen(tag); }, 0.5f, "OpenNextScreen");
    }
    return true;
}

// Any tag other than kStartTag leads to collecting. Starting returns at once, because the scene
// that holds this popup is being replaced.
void AchivementPopup::OpenNextScreen(int tag) {
    if (tag == kStartTag) {
        Director::instance().replaceScene(PlayArea::createScene());
        return;
    }
    collect();
}

void AchivementPopup::collect() {
    // Drawn at 49, above the popup's rows and button; the box follows at 50 and the icons at 101,
    // so they appear in front of both.
    createSprite(this, "bg_collect.jpg", {384, 512}, 0, 49);

    auto box = SkeletonNode::createWithFile("box.json", "box.atlas", 1.0f);
    box->setAnimation(0, "animation", false);
    box->setPosition(384, 400);
    box->setScale(0.5f);
    addChild(box, 50, 100);
    box->setToSetupPose();
    // Queued behind the first animation, which plays once; this one then loops until the popup
    // goes.
    box->addAnimation(0, "animation2", true, 0);
    boxAnimation = box.get();

    playSound("collect.mp3");

    // Remains 0 if no pack is found, in which case nothing is paid and the popup leaves after the
    // 2 seconds of kLingerSeconds.
    float end = 0;
    if (const AchivementPack* pack = findAchivementPack(shownPack)) {
        // Paid before any icon moves, so the reward does not depend on the sequence playing to its
        // end, and refreshRunBelow can already show it.
        payAchivementReward(shownPack);
        for (const RewardIcon& icon : pack->icons) {
            Sprite* sprite = createSprite(this, icon.image, {385, 559}, 0, 101);
            // Keeps the icon invisible through its delay; the flight then scales it up to full
            // size.
            sprite->setScale(0);
            sprite->runAction(rewardIconFlight(icon));
        }
        end = rewardIconsEnd(*pack);
    }
    refreshRunBelow();
    // For pack 13 the last icon has delay 4.9, so the popup goes after 5.9 + 2 = 7.9 seconds.
    // Until then this action is running on the popup, which makes the touch handler ignore further
    // presses and so prevents a second payment.
    runAction(Sequence::create(Ref<FiniteTimeAction>(DelayTime::create(end + kLingerSeconds)),
                               Ref<FiniteTimeAction>(RemoveSelf::create())));
}

// Over a run the popup sits on the game-over layer, whose parent is the play
// layer; its coin and stock labels show the reward at once.
void AchivementPopup::refreshRunBelow() {
    // A popup without a parent passes null on to runOf; the refresh happens only when runOf
    // returns a run.
    Node* screenBelow = parent();
    if (RunControl* run = runOf(screenBelow ? screenBelow->parent() : nullptr)) {
        run->updateBoosterCounter();
    }
}
