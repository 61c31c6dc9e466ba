// The frame of a run. Everything here counts frames, not seconds: the
// distance grows by one every fourth frame and physics advances 0.0125 s a
// frame, whatever the frame really took.

#include <string>

#include "gameplay/ObjectKind.h"
#include "gameplay/PlayArea.h"
#include "gameplay/ScrollSpeed.h"
#include "gameplay/WallBall.h"
#include "platform/action/Ease.h"
#include "platform/action/Instant.h"
#include "platform/action/Move.h"
#include "platform/action/Repeat.h"
#include "platform/action/Sequence.h"
#include "platform/audio/AudioEngine.h"
#include "platform/nodes/Label.h"
#include "platform/nodes/LayerColor.h"
#include "platform/nodes/Sprite.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/port/Platform.h"
#include "platform/runtime/Random.h"
#include "platform/storage/UserDefault.h"
#include "shell/AnimatedLabel.h"
#include "shell/DesignSpace.h"
#include "shell/Globals.h"
#include "shell/NativeInterface.h"
#include "shell/ScreenToolkit.h"

using namespace platform;

namespace {

constexpr float kPhysicsSubStep = 0.00625f;
constexpr float kScrollStep = 120;
constexpr int kFramesPerBullet = 6;
constexpr int kFramesPerDistance = 4;
constexpr int kWrapsPerStage = 3;
constexpr float kSegmentLength = 6000;
constexpr float kMagnetReach = 600;
// Keep this below kWakeHeight (1600) in PlayAreaTrack.cpp: objects placed above that line wait
// without a body, and a bullet would pass through them.
constexpr float kBulletCeiling = 1100;

constexpr const char* kFlyInPictures[Booster::kArrayLength] = {"", "magnet_bg.png", "slowmo_bg.png",
                                                               "bullet_bg.png", "shield_bg.png"};

Ref<FiniteTimeAction> moveBy(double duration, float dx) {
    return MoveBy::create(duration, {dx, 0});
}

// Out quickly, back quicker.
Ref<FiniteTimeAction> dart(float dx) {
    // The two moves cancel out, so a dart of 250 ends where it began after 0.15 s.
    return Sequence::create(moveBy(0.1, dx), moveBy(0.05, -dx));
}

}  // namespace

// Objects in reach get their bodies before the physics steps, and walkBodies then works on the
// positions and tags those steps left behind. wrapLaneTiles comes before the stage check because
// it does the counting that the check reads.
void PlayArea::update(float) {
    // Does nothing while the endless scroll runs. If that was stopped, a single step takes over
    // and is renewed here whenever it ends.
    if (trackLayer->numberOfRunningActions() == 0) {
        trackLayer->runAction(MoveBy::create(scrollDuration, {0, -kScrollStep * windowScale()}));
    }

    wakeObjectsInReach();
    // Two half steps instead of one of 0.0125 halve the distance a fast body covers between
    // collision checks.
    physicsWorld->step(kPhysicsSubStep);
    physicsWorld->step(kPhysicsSubStep);

    int coins = NativeInterface::GetCoin();
    coinLabel->setString(std::to_string(coins));
    distanceLabel->setString(std::to_string(totalScore));
    // 99999 still shows at full size; from 100000 on, the sixth digit needs the smaller scale.
    coinLabel->setScale(coins < 100000 ? 1.0f : 0.8f);

    // The stored best is not updated here, so the condition stays true from then on and the flag
    // limits the sound to once a run. With nothing stored, it plays at distance 1.
    if (UserDefault::instance().getIntegerForKey("BestScore", 0) < totalScore &&
        !highDistancePlayed) {
        Platform::audio().playEffect("high_distance.mp3", false, 1.0f, 0.0f, 1.0f);
        highDistancePlayed = true;
    }

    if (boosterActive[Booster::Bullet]) {
        // Counts while the booster runs and keeps its value in between, so a later Bullet booster
        // carries on from where the last one stopped.
        bulletFrameCount += 1;
        if (bulletFrameCount >= kFramesPerBullet) {
            shootBullet();
            bulletFrameCount = 0;
        }
    }

    walkBodies();
    dropPassedWiperBases();
    wrapLaneTiles();
    if (laneWrapCount >= kWrapsPerStage) advanceStage();

    // Three frames raise the count from 0 to 3; the fourth finds 3 + 1 not below 4, resets it and
    // adds one to the distance.
    if (distanceFrameCount + 1 < kFramesPerDistance) {
        distanceFrameCount += 1;
    } else {
        distanceFrameCount = 0;
        totalScore += 1;
    }

    // These come after the distance has grown, so they see this frame's value.
    countAchivementKilometer();
    countAchivementKilometerWithoutCoin();
    countAchivementKilometerWithoutBooster();
    countAchivementKilometerWithCoin();
}

// Reaches just the objects with a body in the world: those still waiting above the wake line are
// left out, and wiper bases, which have none, are handled by dropPassedWiperBases.
void PlayArea::walkBodies() {
    AffineTransform trackToWorld = trackLayer->nodeToParentTransform();
    float bulletCeiling = kBulletCeiling * windowScale();
    for (const Ref<PhysicsBody>& body : physicsWorld->bodies()) {
        Node* node = body->node();
        if (!node || body->tag() == ObjectKind::kCharacter) continue;
        if (body->tag() == ObjectKind::kBullet) {
            // Bullets are children of worldLayer, so their position needs no track transform.
            if (node->position().y > bulletCeiling) {
                node->removeFromParent(true);
                physicsWorld->removeBody(body.get());
            }
            continue;
        }
        if (auto* object = dynamic_cast<WallBall*>(node)) walkTrackObject(*object, trackToWorld);
    }
}

// The list is keyed by height on the track, so its first entry is the lowest and the loop can stop
// at the first base still in view.
void PlayArea::dropPassedWiperBases() {
    AffineTransform trackToWorld = trackLayer->nodeToParentTransform();
    while (!wiperBases_.empty()) {
        Node& base = *wiperBases_.begin()->second;
        float half = base.contentSize().height / 2 * windowScale();
        // Dropped once its top edge is below the screen: at scale 1, a base 100 high goes when its
        // centre is under -50. One that has already left the track is dropped from the list as
        // well.
        if (base.parent() == trackLayer && trackToWorld.apply(base.position()).y >= -half) return;
        // Before the erase, because base refers to the node through the list's own reference.
        base.removeFromParent(true);
        wiperBases_.erase(wiperBases_.begin());
    }
}

void PlayArea::walkTrackObject(WallBall& object, const AffineTransform& trackToWorld) {
    Vec2 at = trackToWorld.apply(object.position());
    // The tag as it was when the walk got here. Tags set further down count from the next walk on,
    // so an arm triggered in this frame is not judged as passed until a later one.
    int kind = object.tag();
    float bottom = character->position().y - character->contentSize().height / 2;
    float top = character->position().y + character->contentSize().height / 2;

    if (at.y < bottom &&
        (kind == ObjectKind::kSweptFromLeft || kind == ObjectKind::kSweptFromRight)) {
        countAchivementSafeFromPushWiper();
        // The new tag makes the escape count once per wiper.
        object.setTag(ObjectKind::kPassedWiper);
    }
    if (at.y < bottom &&
        (kind == ObjectKind::kPulledFromLeft || kind == ObjectKind::kPulledFromRight)) {
        countAchivementSafeFromPullWiper();
        object.setTag(ObjectKind::kPassedWiper);
    }

    if (at.y < -(object.contentSize().height / 2) * windowScale()) {
        if (kind == ObjectKind::kCoin) isCoinMiss = true;
        // The walk's copy of the body list keeps the body alive.
        PhysicsBody* body = object.physicsBody();
        object.removeFromParent(true);
        physicsWorld->removeBody(body);
        // The object is now off the track and out of the world, so the wiper and magnet checks
        // must not touch it.
        return;
    }

    if (at.y < top && ObjectKind::isWiperArm(kind)) {
        triggerWiper(object, kind);
    } else if (boosterActive[Booster::Magnet] && at.y < kMagnetReach &&
               ObjectKind::isCollectable(kind)) {
        pullWithMagnet(object, kind, at);
    }
}

// An arm is retagged whatever the lane, and the switch has no case for the new tags, so it acts
// once: the lane held at that moment decides, and a later lane change does not alter its move.
void PlayArea::triggerWiper(WallBall& wiper, int kind) {
    // Each arm reaches the character from the lanes it threatens; from its
    // own side's far lane it stays put.
    switch (kind) {
        case ObjectKind::kPushFromLeft:
            wiper.setTag(ObjectKind::kSweptFromLeft);
            if (laneIndex == 0) wiper.runAction(moveBy(0.05, 100));
            // One lane width more than for lane 0: 100 + 180.
            if (laneIndex == 1) wiper.runAction(moveBy(0.05, 280));
            break;
        case ObjectKind::kPushFromRight:
            wiper.setTag(ObjectKind::kSweptFromRight);
            if (laneIndex == 2) wiper.runAction(moveBy(0.05, -100));
            if (laneIndex == 1) wiper.runAction(moveBy(0.05, -280));
            break;
        case ObjectKind::kPullFromLeft:
            wiper.setTag(ObjectKind::kPulledFromLeft);
            if (laneIndex == 1) wiper.runAction(dart(250));
            if (laneIndex == 2) wiper.runAction(dart(500));
            break;
        case ObjectKind::kPullFromRight:
            wiper.setTag(ObjectKind::kPulledFromRight);
            if (laneIndex == 0) wiper.runAction(dart(-500));
            if (laneIndex == 1) wiper.runAction(dart(-250));
            break;
    }
}

void PlayArea::pullWithMagnet(WallBall& object, int kind, Vec2 at) {
    const char* picture = "coin.png";
    if (kind == ObjectKind::kCoin) {
        object.collectCoin();
        countAchivementCoin();
        countAchivementCoinByMegnat();
    } else {
        int b = ObjectKind::boosterOfPickup(kind);
        object.collectPowerUp(b);
        countAchivementBooster(b);
        picture = kFlyInPictures[b];
    }
    // Placed in worldLayer, the space that at is given in, so the picture does not scroll with the
    // track. It flies to where the character is now and does not follow a later lane change.
    Sprite* flyIn = createSprite(worldLayer, picture, at, ObjectKind::kFlyIn, 200);
    flyIn->runAction(Sequence::create(Ref<FiniteTimeAction>(EaseSineOut::create(
                                          MoveTo::create(scrollDuration, character->position()))),
                                      Ref<FiniteTimeAction>(RemoveSelf::create())));
}

void PlayArea::wrapLaneTiles() {
    for (int tile = 1; tile <= 2; ++tile) {
        Sprite* lane = laneBg[tile];
        // The tiles are numbered 1 and 2, so 3 - tile is the other one.
        Sprite* other = laneBg[3 - tile];
        float height = lane->contentSize().height;
        float y = trackLayer->nodeToParentTransform().apply(lane->position()).y;
        // y is the lower edge, so the tile is wholly out of view once y falls under -height; it
        // then goes on top of the other. The join is seamless as long as both tiles have the same
        // height.
        if (y >= -height) continue;
        laneWrapCount += 1;
        lane->setPosition(lane->position().x, other->position().y + height);
        const auto& sides = lane->children();
        std::string right = "side_line_Right_" + std::to_string(Random::randomInt(1, 2)) + ".png";
        std::string left = "side_line_Left_" + std::to_string(Random::randomInt(1, 2)) + ".png";
        static_cast<Sprite*>(sides[0].get())->setTexture(right);
        static_cast<Sprite*>(sides[1].get())->setTexture(left);
    }
}

void PlayArea::advanceStage() {
    laneWrapCount = 0;
    stage += 1;
    // Before levels, which places the new segment at this offset: 6000 for stage 1, 12000 for
    // stage 2.
    trackOffset += kSegmentLength;
    // Beyond the seven slots the run goes on with slots 4 to 6, which buildSegmentOrder fills with
    // segments 10, 11 and 12.
    levels(stage <= 6 ? stage : Random::randomInt(4, 6));

    // Slowmo keeps its own speed; its end picks up the stage's.
    if (!boosterActive[Booster::Slowmo]) scrollAtDuration(scrollDurationForStage(stage));

    auto banner = AnimatedLabel::createWithTTF("LevelUp..", "SF TransRobotics.ttf", 80);
    // The stage is fully set up by now, so a missing banner costs nothing but the text.
    if (!banner) return;
    banner->setColor({253, 157, 4});
    banner->setPosition({384, 700});
    addChild(banner, 1000, 1000);
    banner->flyPastAndRemove();
}
