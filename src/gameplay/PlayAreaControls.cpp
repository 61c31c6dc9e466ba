// What the player does during a run (the two lane zones and the HUD
// buttons) and what a booster does from its start to its end, the bullets,
// and the playfield's endless rotation.

#include <cmath>
#include <string>

#include "gameplay/ObjectKind.h"
#include "gameplay/PlayArea.h"
#include "gameplay/RotationSequences.h"
#include "gameplay/ScrollSpeed.h"
#include "gameplay/TrackMasks.h"
#include "platform/action/Blink.h"
#include "platform/action/Move.h"
#include "platform/action/Progress.h"
#include "platform/action/Repeat.h"
#include "platform/audio/AudioEngine.h"
#include "platform/nodes/Label.h"
#include "platform/nodes/LayerColor.h"
#include "platform/nodes/Sprite.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/port/Platform.h"
#include "platform/runtime/Random.h"
#include "platform/widgets/ProgressTimer.h"
#include "shell/DesignSpace.h"
#include "shell/Globals.h"
#include "shell/NativeInterface.h"
#include "shell/Overlay.h"
#include "shell/SaturatingInt.h"
#include "shell/ScreenToolkit.h"

using namespace platform;

namespace {

constexpr int kPauseTag = 5;
constexpr float kLaneWidth = 180;
constexpr float kBulletImpulse = 200000;
constexpr const char* kStartSounds[Booster::kArrayLength] = {
    "", "booster_magnet.mp3", "booster_slowmo.mp3", "booster_bullet.mp3", "booster_shield.mp3"};

void playEffect(const char* file) {
    Platform::audio().playEffect(file, false, 1.0f, 0.0f, 1.0f);
}

// This node and the three levels below it.
template <class Visit>
void forFourLevels(Node& node, Visit visit, int level = 1) {
    visit(node);
    if (level == 4) return;
    std::vector<Ref<Node>> children = node.children();
    for (const Ref<Node>& child : children) forFourLevels(*child, visit, level + 1);
}

}  // namespace

bool PlayArea::onTouchesBegan(Touch* touch, Event* event) {
    ScreenLayer::onTouchesBegan(touch, event);
    if (ignoresInput()) return true;
    // A running move (a lane change, a shove, the blink after a hit) locks the lanes.
    if (leftButton->boundingBox().containsPoint(touchLocation) &&
        character->numberOfRunningActions() == 0) {
        stepLane(-1);
    }
    if (rightButton->boundingBox().containsPoint(touchLocation) &&
        character->numberOfRunningActions() == 0) {
        stepLane(+1);
    }
    return true;
}

bool PlayArea::ignoresInput() const {
    return hasOverlay(*this) && isHit;
}

void PlayArea::stepLane(int direction) {
    int lane = laneIndex + direction;
    if (lane < 0 || lane > 2) return;
    laneIndex = lane;
    // Relative, so that a shove during a lane change adds up and the
    // character still ends on the centre of its lane.
    character->runAction(MoveBy::create(0.05, {direction * kLaneWidth, 0}));
}

void PlayArea::buttonAction(Node* sender) {
    if (ignoresInput()) return;
    playEffect("btn.mp3");
    SmartJellyEffect(sender);
    isFromPlayArea = true;
    int tag = sender->tag();
    if (Booster::isBooster(tag)) {
        if (boosterActive[tag]) return;
        if (NativeInterface::GetBooster(tag) < 1) {
            openShop();
        } else {
            startBooster(tag);
        }
    } else if (tag == kPauseTag) {
        playEffect("btn_paused.mp3");
        openPauseScreen();
    }
}

void PlayArea::startBooster(int b) {
    playEffect(kStartSounds[b]);
    isCollectBooster = true;
    if (b == Booster::Slowmo) scrollAtDuration(slowmoScrollDurationForStage(stage));
    NativeInterface::DeductBooster(b, 1);
    boosterCountLabel[b - 1]->setString(std::to_string(NativeInterface::GetBooster(b)));
    runBooster(b);
    countAchivementUsedBooster(b);
}

void PlayArea::runBooster(int b) {
    boosterActive[b] = true;
    boosterDuration = saturatingMultiply(3, NativeInterface::GetPower(b));
    scheduleBoosterEnd(b, static_cast<float>(boosterDuration));
    double duration = boosterDuration;
    boosterTimer[b]->setPercentage(100);
    boosterTimer[b]->runAction(ProgressTo::create(duration, 0));
    // Twice a second, for as long as the booster lasts.
    int blinks = saturatingMultiply(2, boosterDuration);
    charOverlay->runAction(RepeatForever::create(Blink::create(duration, blinks)));
    boosterIcon[b]->runAction(RepeatForever::create(Blink::create(duration, blinks)));
}

void PlayArea::scheduleBoosterEnd(int b, float after) {
    // A timer scheduled under a key replaces the one of that key before it.
    scheduleOnce([this, b](float) { StopToApplyBooster(b); }, after,
                 "StopToApplyBooster" + std::to_string(b));
}

void PlayArea::StopToApplyBooster(int b) {
    boosterIcon[b]->setVisible(false);
    boosterTimer[b]->setPercentage(0);
    boosterTimer[b]->stopAllActions();
    // The overlay stops blinking even when another booster still runs.
    charOverlay->stopAllActions();
    charOverlay->setVisible(false);
    boosterIcon[b]->stopAllActions();
    boosterIcon[b]->setVisible(false);
    if (b == Booster::Slowmo) scrollAtDuration(scrollDurationForStage(stage));
    boosterActive[b] = false;
}

void PlayArea::scrollAtDuration(float duration) {
    scrollDuration = duration;
    trackLayer->stopAllActions();
    trackLayer->runAction(RepeatForever::create(MoveBy::create(scrollDuration, {0, -120})));
}

void PlayArea::shootBullet() {
    playEffect("bullet.mp3");
    Vec2 from = character->position();
    auto bullet = Sprite::create("bullet.png");
    bullet->setPosition({from.x, from.y + 50 * windowScale()});
    bullet->setTag(ObjectKind::kBullet);

    PhysicsBodyDef def = PhysicsBodyDef::box(bullet->contentSize());
    def.tag = ObjectKind::kBullet;
    def.material.restitution = 1;
    def.material.friction = 0;
    def.gravityEnabled = false;
    def.moment = PhysicsBodyDef::kInfiniteMoment;
    def.masks = TrackMasks::kBullet;
    auto body = PhysicsBody::create(def);
    bullet->setPhysicsBody(body);
    worldLayer->addChild(bullet, 101);

    // Up the track, whichever way the playfield is turned. The body takes
    // impulses in its own frame, which turns with the playfield, so the
    // impulse is handed over turned back by the bullet's angle on screen.
    Vec2 impulse = convertToNodeSpace(worldLayer->convertToWorldSpace({0, kBulletImpulse}));
    AffineTransform toWorld = bullet->nodeToWorldTransform();
    float angle = std::atan2(toWorld.b, toWorld.a);
    float c = std::cos(angle), s = std::sin(angle);
    body->applyImpulse({c * impulse.x + s * impulse.y, -s * impulse.x + c * impulse.y});
}

void PlayArea::updateBoosterCounter() {
    coinLabel->setString(std::to_string(NativeInterface::GetCoin()));
    for (int b : Booster::kAll) {
        boosterCountLabel[b - 1]->setString(std::to_string(NativeInterface::GetBooster(b)));
    }
}

void PlayArea::rotateScreen() {
    int number = Random::randomInt(1, kRotationSequenceCount);
    worldLayer->runAction(rotationSequence(number, [this] { rotateScreen(); }));
}

void PlayArea::pauseRun() {
    forFourLevels(*this, [](Node& node) { node.pause(); });
}

void PlayArea::resumeRun() {
    forFourLevels(*this, [](Node& node) { node.resume(); });
}
