// The four boosters: starting from the HUD with stock, the store when the
// stock is empty, timers, icons and stops; the shield breaking bricks,
// bullets every sixth frame, the magnet's pull in every lane, slowmo across
// a stage advance, and pickups that start or renew a booster.

#include <gtest/gtest.h>

#include "RunFixture.h"
#include "gameplay/ObjectKind.h"
#include "platform/nodes/Label.h"
#include "platform/nodes/Layer.h"
#include "platform/nodes/LayerColor.h"
#include "platform/nodes/Sprite.h"
#include "platform/storage/UserDefault.h"
#include "platform/widgets/ProgressTimer.h"
#include "shell/Globals.h"
#include "shell/NativeInterface.h"

using namespace platform;

namespace {

// These numbers serve as button tags and as indexes into the booster arrays, whose entries are
// used from 1. The count labels start at 0, hence the b - 1 there.
constexpr int kMagnet = 1, kSlowmo = 2, kBullet = 3, kShield = 4;

// Counts direct children only, not nodes deeper down.
int countChildrenTagged(Node& parent, int tag) {
    int count = 0;
    for (const Ref<Node>& child : parent.children()) count += child->tag() == tag;
    return count;
}

// Never lowers a level: a booster already at or above it is left alone. The loop ends only because
// each upgrade raises the level.
void setPower(int b, int level) {
    while (NativeInterface::GetPower(b) < level) NativeInterface::UpgradePower(b);
}

}  // namespace

// Each case uses a different booster, so each finds its own stock still untouched.
TEST_F(RunTest, ABoosterButtonWithStockStartsItsBoosterForThreeSecondsAPowerLevel) {
    struct Case {
        int b;
        int power;
        const char* sound;
    } cases[] = {{kMagnet, 1, "booster_magnet.mp3"},
                 {kSlowmo, 1, "booster_slowmo.mp3"},
                 {kBullet, 2, "booster_bullet.mp3"},
                 {kShield, 1, "booster_shield.mp3"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.b);
        setPower(c.b, c.power);
        PlayArea& area = startRun();
        clearTrack();
        clearSounds();
        tapButton(c.b);
        ASSERT_TRUE(area.boosterActive[c.b]);
        // The order matters: the press, then the booster's sound, then for the bullet booster its
        // first shot, all from one tap.
        std::vector<std::string> started = {"btn.mp3", c.sound};
        if (c.b == kBullet) started.push_back("bullet.mp3");
        EXPECT_EQ(effects(), started);
        EXPECT_TRUE(isCollectBooster);
        EXPECT_TRUE(isFromPlayArea);
        // The starting stock of 3 less the one used; the label and the store must agree.
        EXPECT_EQ(area.boosterCountLabel[c.b - 1]->getString(), "2");
        EXPECT_EQ(NativeInterface::GetBooster(c.b), 2);
        // The bullet booster at level 2 runs 6 seconds, the others at level 1 run 3.
        EXPECT_EQ(area.boosterDuration, 3 * c.power);
        // The booster's number is part of the schedule's name, so boosters running together can
        // stop separately.
        EXPECT_TRUE(area.isScheduled("StopToApplyBooster" + std::to_string(c.b)));

        // Pressed again while it runs: the press is heard, nothing else happens.
        clearSounds();
        tapButton(c.b);
        EXPECT_EQ(timesPlayed("btn.mp3"), 1);
        EXPECT_EQ(timesPlayed(c.sound), 0);
        EXPECT_EQ(NativeInterface::GetBooster(c.b), 2);

        ProgressTimer* timer = area.boosterTimer[c.b];
        float before = timer->percentage();
        EXPECT_GT(before, 0);
        EXPECT_LT(before, 100);
        // The stop was scheduled in the frame of the press, two frames ago.
        int frames = 60 * area.boosterDuration - 2;
        bool iconShown = false;
        // At level 1 there are 180 - 2 = 178 frames left. After 177 the booster must still run,
        // and the single step below must end it, so a stop one frame early or late fails.
        for (int i = 0; i < frames - 1; ++i) {
            stepSafely(1);
            // Gathered over all the frames, since a single look could fall in the dark half of a
            // blink.
            iconShown |= area.boosterIcon[c.b]->isVisible();
        }
        EXPECT_TRUE(iconShown) << "the icon blinks while the booster runs";
        EXPECT_TRUE(area.boosterActive[c.b]);
        stepSafely(1);
        EXPECT_FALSE(area.boosterActive[c.b]);
        EXPECT_EQ(timer->percentage(), 0);
        EXPECT_FALSE(area.boosterIcon[c.b]->isVisible());
        EXPECT_FALSE(area.charOverlay->isVisible());
    }
}

TEST_F(RunTest, ABoosterButtonWithEmptyStockOpensTheStoreOverThePausedRun) {
    // Takes the whole starting stock of 3.
    NativeInterface::DeductBooster(kMagnet, 3);
    PlayArea& area = startRun();
    clearTrack();
    clearSounds();
    tapButton(kMagnet);
    EXPECT_FALSE(area.boosterActive[kMagnet]);
    EXPECT_EQ(effects(), (std::vector<std::string>{"btn.mp3", "btn.mp3"}));
    ASSERT_NE(overlay(), nullptr);
    EXPECT_TRUE(overlayShows(Shown::Store));
    EXPECT_TRUE(overlay()->isVisible());
    EXPECT_TRUE(area.isPaused());
    // The track moves on its own layer, so that layer is checked besides the screen.
    EXPECT_TRUE(area.trackLayer->isPaused());
    EXPECT_TRUE(isFromPlayArea);
}

TEST_F(RunTest, TheShieldBreaksTheBricksItMeets) {
    PlayArea& area = startRun();
    clearTrack();
    tapButton(kShield);
    clearSounds();
    WallBall* brick = placeAhead("obstacle.png", ObjectKind::kBrick, 384, 160);
    // Keeps the brick alive once the track drops it, so that its parent can still be read.
    Ref<Node> keep(brick);
    ASSERT_TRUE(stepUntil([&] { return brick->parent() == nullptr; }, 30));
    EXPECT_FALSE(area.isHit);
    EXPECT_EQ(overlay(), nullptr);
    // The whole list is compared: one break, and no sound of a hit.
    EXPECT_EQ(effects(), std::vector<std::string>{"brick.mp3"});
}

TEST_F(RunTest, TheBulletBoosterFiresEverySixthFrameAndBulletsBreakBricks) {
    PlayArea& area = startRun();
    clearTrack();
    clearSounds();
    tapButton(kBullet);
    EXPECT_EQ(timesPlayed("bullet.mp3"), 1) << "the first bullet leaves in the press frame";
    std::vector<int> shots;
    for (int frame = 1; frame <= 20; ++frame) {
        // Cleared before each step, so the count below belongs to this frame alone.
        clearSounds();
        stepFrames(1);
        if (timesPlayed("bullet.mp3") == 1) shots.push_back(frame);
    }
    EXPECT_EQ(shots, (std::vector<int>{6, 12, 18}));
    int bullets = countChildrenTagged(*area.worldLayer, ObjectKind::kBullet);
    // Four shots have been fired by now: the one of the press and those of frames 6, 12 and 18.
    EXPECT_GE(bullets, 3);

    WallBall* brick = placeAhead("obstacle.png", ObjectKind::kBrick, 384, 500);
    Ref<Node> keep(brick);
    clearSounds();
    ASSERT_TRUE(stepUntil([&] { return brick->parent() == nullptr; }, 30));
    // Tells a bullet's work from a collision: at the character the brick would be near 0.
    EXPECT_GT(aboveCharacter(*brick), 150) << "broken well before it reached the character";
    EXPECT_EQ(timesPlayed("brick.mp3"), 1);
    EXPECT_FALSE(area.isHit);

    // Bullets leave above 1100 units; none stays behind once the booster ends.
    stepSafely(180);
    // 180 frames are the full 3 seconds of level 1, and the booster had been running before them.
    EXPECT_FALSE(area.boosterActive[kBullet]);
    // A bullet covers 187.5 units in 6 frames, so 60 frames carry it 1875, past the limit even if
    // it was the last one fired.
    stepSafely(60);
    EXPECT_EQ(countChildrenTagged(*area.worldLayer, ObjectKind::kBullet), 0);
}

TEST_F(RunTest, ABulletFliesUpTheTrackWhicheverWayThePlayfieldIsTurned) {
    struct Case {
        float rotation;
        Vec2 direction;  // on screen
    } cases[] = {{0, {0, 1}}, {180, {0, -1}}, {90, {1, 0}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rotation);
        PlayArea& area = startRun();
        clearTrack();
        // The playfield's own turning would otherwise go on and change the angle set below.
        area.worldLayer->stopAllActions();
        area.worldLayer->setRotation(c.rotation);
        area.shootBullet();
        Node* bullet = area.worldLayer->getChildByTag(ObjectKind::kBullet);
        ASSERT_NE(bullet, nullptr);
        // The anchor point in world space is where the bullet is seen, with the playfield's turn
        // included; its plain position would be the same in all three cases.
        Vec2 from = bullet->convertToWorldSpace(bullet->anchorPointInPoints());
        stepFrames(6);  // 0.075 s of physics: 2500 units a second makes 187.5
        Vec2 moved = bullet->convertToWorldSpace(bullet->anchorPointInPoints()) - from;
        // Projects the move on the expected direction. Turned by 180 degrees, a move of (0,
        // -187.5) gives -187.5 * -1 = 187.5; a bullet flying the wrong way gives a negative
        // number.
        EXPECT_NEAR(moved.x * c.direction.x + moved.y * c.direction.y, 187.5, 1.5);
    }
}

// Heights here are measured with the character at 300. Items placed 400 and 450 ahead start at 700
// and 750, above the limit, so the test sees each of them cross it.
TEST_F(RunTest, TheMagnetTakesCoinsAndPickupsInEveryLaneOnceBelowSixHundred) {
    PlayArea& area = startRun();
    clearTrack();
    tapButton(kMagnet);
    int coinsBefore = NativeInterface::GetCoin();
    int runCoins = totalCoin;
    clearSounds();
    int shieldStock = NativeInterface::GetBooster(kShield);
    // The references keep taken items readable; one set to null marks an item already counted.
    std::vector<Ref<Node>> items;
    const float xs[3] = {204, 384, 564};
    for (float x : xs) items.emplace_back(placeAhead("coin.png", ObjectKind::kCoin, x, 400));
    items.emplace_back(placeAhead("game_shield.png", ObjectKind::kShieldPickup, 564, 450));
    int taken = 0;
    for (int frame = 0; frame < 40 && taken < 4; ++frame) {
        std::vector<float> ys;
        // Heights before the step. Taken items get a 0 to keep both lists in line by index.
        for (const Ref<Node>& item : items) ys.push_back(item ? aboveCharacter(*item) + 300 : 0);
        stepFrames(1);
        for (size_t i = 0; i < items.size(); ++i) {
            if (!items[i] || items[i]->parent()) continue;
            // Taken in the frame that carried it below 600, not before.
            float now = aboveCharacter(*items[i]) + 300;
            EXPECT_LT(now, 600);
            // The small allowance is for float rounding at the limit itself.
            EXPECT_GE(ys[i], 600 - 0.01f);
            items[i] = nullptr;
            ++taken;
        }
    }
    EXPECT_EQ(taken, 4);
    // Three, not four: the shield pickup is no coin.
    EXPECT_EQ(totalCoin, runCoins + 3);
    EXPECT_EQ(NativeInterface::GetCoin(), coinsBefore + 3);
    EXPECT_EQ(timesPlayed("coin.mp3"), 3);
    EXPECT_TRUE(isCollectBooster);
    EXPECT_FALSE(area.boosterActive[kShield]) << "a pickup the magnet takes starts nothing";
    EXPECT_EQ(NativeInterface::GetBooster(kShield), shieldStock);
    // One for each item taken, the three coins and the shield.
    EXPECT_EQ(countChildrenTagged(*area.worldLayer, ObjectKind::kFlyIn), 4);
    bool shieldFlyIn = false;
    for (const Ref<Node>& child : area.worldLayer->children()) {
        if (child->tag() != ObjectKind::kFlyIn) continue;
        EXPECT_EQ(child->localZOrder(), 200);
        // The cast rests on the tag check above: nodes with the fly-in tag are sprites.
        shieldFlyIn |= static_cast<Sprite*>(child.get())->pictureFile() == "shield_bg.png";
    }
    EXPECT_TRUE(shieldFlyIn);
    stepFrames(14);
    EXPECT_EQ(countChildrenTagged(*area.worldLayer, ObjectKind::kFlyIn), 0)
        << "each flies to the character in one scroll step and goes";
}

TEST_F(RunTest, SlowmoStartedAtStageThreeKeepsItsSpeedAcrossAStageAdvance) {
    // Level 5 gives 15 seconds, or 900 frames, long enough to outlast the wait for the stage
    // advance.
    setPower(kSlowmo, 5);
    PlayArea& area = startRun();
    clearTrack();
    area.stage = 3;
    area.laneWrapCount = 2;  // the next tile wrap advances the stage
    tapButton(kSlowmo);
    EXPECT_FLOAT_EQ(area.scrollDuration, 0.36f);
    int distance = totalScore;
    int counted = area.distanceFrameCount;
    int frames = 0;
    while (area.stage == 3 && frames < 900) {
        stepSafely(1);
        ++frames;
    }
    ASSERT_EQ(area.stage, 4);
    // Frames already counted before the start carry over. With 3 counted and 10 stepped, 13 / 4
    // gives 3. This holds as long as the counter starts below 4.
    EXPECT_EQ(totalScore - distance, (counted + frames) / 4)
        << "the distance still rises every fourth frame";
    EXPECT_FLOAT_EQ(area.scrollDuration, 0.36f);
    EXPECT_NE(area.getChildByTag(1000), nullptr) << "the banner shows all the same";
    float from = area.trackLayer->position().y;
    stepSafely(36);
    // 36 frames are 0.6 seconds; at 120 units per 0.36 seconds the track moves 200 down.
    EXPECT_NEAR(area.trackLayer->position().y, from - 120 * 0.6f / 0.36f, 0.5);

    ASSERT_TRUE(stepUntil(
        [&] {
            // Slowmo does not protect the character, so the track is cleared at each check to keep
            // a hit from ending the wait.
            removeHazards();
            return !area.boosterActive[kSlowmo];
        },
        900));
    // The speed of stage 4, not the one of stage 3 where slowmo began: the advance was remembered
    // while slowmo covered it.
    EXPECT_FLOAT_EQ(area.scrollDuration, 0.17f);
    from = area.trackLayer->position().y;
    stepSafely(34);
    // 34 frames at 0.17 seconds per 120 units make 400 units, twice the slowmo distance in fewer
    // frames.
    EXPECT_NEAR(area.trackLayer->position().y, from - 120 * (34 / 60.0f) / 0.17f, 0.5);
}

TEST_F(RunTest, APickupStartsItsBoosterOrRenewsARunningOneWithoutTouchingTheStock) {
    PlayArea& area = startRun();
    clearTrack();
    tapButton(kShield);
    stepFrames(60);
    // Read after the tap has used one, so it shows only what the pickup does.
    int stock = NativeInterface::GetBooster(kShield);
    clearSounds();
    WallBall* shield = placeAhead("game_shield.png", ObjectKind::kShieldPickup, 384, 130);
    Ref<Node> keepShield(shield);
    ASSERT_TRUE(stepUntil([&] { return shield->parent() == nullptr; }, 20));
    EXPECT_EQ(NativeInterface::GetBooster(kShield), stock);
    EXPECT_EQ(area.boosterTimer[kShield]->percentage(), 100);
    // Without the renewal at most 120 of the first 180 frames would be left. Lasting 179 more and
    // ending on the next shows a restart, not an extension.
    stepFrames(179);
    EXPECT_TRUE(area.boosterActive[kShield]) << "renewed to its full three seconds";
    stepFrames(1);
    EXPECT_FALSE(area.boosterActive[kShield]);

    WallBall* magnet = placeAhead("game_magnet.png", ObjectKind::kMagnetPickup, 384, 130);
    Ref<Node> keepMagnet(magnet);
    ASSERT_TRUE(stepUntil([&] { return magnet->parent() == nullptr; }, 20));
    EXPECT_TRUE(area.boosterActive[kMagnet]);
    // A single action means one countdown.
    EXPECT_EQ(area.boosterTimer[kMagnet]->numberOfRunningActions(), 1u);
    // Still the starting stock, since no magnet was bought or used.
    EXPECT_EQ(NativeInterface::GetBooster(kMagnet), 3);
    // The sounds were last cleared before the shield pickup, so this covers both pickups.
    EXPECT_EQ(effects(), std::vector<std::string>{}) << "a pickup starts without a sound";
}

TEST_F(RunTest, EndingOneBoosterHidesTheCharacterOverlayWhileTheOtherIconBlinksOn) {
    // Slowmo gets 9 seconds against the magnet's 3, so it is still running when the magnet ends
    // within the 200 frames allowed.
    setPower(kSlowmo, 3);
    PlayArea& area = startRun();
    clearTrack();
    tapButton(kMagnet);
    tapButton(kSlowmo);
    ASSERT_TRUE(stepUntil([&] { return !area.boosterActive[kMagnet]; }, 200));
    EXPECT_TRUE(area.boosterActive[kSlowmo]);
    // The boosters share one overlay on the character, and the first to end hides it and stops its
    // actions. The icons are separate, so slowmo's goes on blinking.
    EXPECT_FALSE(area.charOverlay->isVisible());
    EXPECT_EQ(area.charOverlay->numberOfRunningActions(), 0u);
    EXPECT_EQ(area.boosterIcon[kSlowmo]->numberOfRunningActions(), 1u);
}
