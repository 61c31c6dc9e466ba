// What the physics contacts of a run mean: the character takes coins and
// pickups, bullets break bricks, wipers shove the character a lane aside,
// and a brick ends the run unless the shield runs. A hit freezes the run
// under the continue offer or the game-over screen.

#include "gameplay/ObjectKind.h"
#include "gameplay/PlayArea.h"
#include "gameplay/ScrollSpeed.h"
#include "gameplay/WallBall.h"
#include "platform/action/Blink.h"
#include "platform/action/Repeat.h"
#include "platform/audio/AudioEngine.h"
#include "platform/nodes/Sprite.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/physics/PhysicsContact.h"
#include "platform/port/Platform.h"
#include "shell/FShake.h"
#include "shell/Globals.h"

using namespace platform;

namespace {

constexpr int kContinuesOffered = 2;
constexpr float kShieldAfterContinue = 2;
constexpr const char* kCrashSounds[3] = {"game_over_left.mp3", "game_over_center.mp3",
                                         "game_over_right.mp3"};

// The body of the pair that is not the one tagged `tag`, if one of them is.
PhysicsBody* partnerOf(PhysicsContact& contact, int tag) {
    if (contact.bodyA()->tag() == tag) return contact.bodyB();
    if (contact.bodyB()->tag() == tag) return contact.bodyA();
    return nullptr;
}

int nodeTag(PhysicsBody* body) {
    return body && body->node() ? body->node()->tag() : -1;
}

WallBall* trackObject(PhysicsBody* body) {
    return body ? dynamic_cast<WallBall*>(body->node()) : nullptr;
}

}  // namespace

bool PlayArea::onContactBegin(PhysicsContact& contact) {
    PhysicsBody* touched = partnerOf(contact, ObjectKind::kCharacter);

    if (touched && touched->tag() == ObjectKind::kBrick) {
        if (WallBall* brick = trackObject(touched)) {
            if (boosterActive[Booster::Shield]) {
                brick->removeBlock();
                return false;
            }
            if (!isHit) {
                hitBy(*brick);
                return false;
            }
        }
    }

    if (touched && nodeTag(touched) == ObjectKind::kCoin) {
        if (WallBall* coin = trackObject(touched)) {
            coin->collectCoin();
            countAchivementCoin();
            return false;
        }
    }

    for (int kind = ObjectKind::kMagnetPickup; touched && kind <= ObjectKind::kShieldPickup;
         ++kind) {
        if (nodeTag(touched) != kind) continue;
        if (WallBall* pickup = trackObject(touched)) {
            takePickup(*pickup, ObjectKind::boosterOfPickup(kind));
            return false;
        }
    }

    PhysicsBody* hitByBullet = partnerOf(contact, ObjectKind::kBullet);
    if (nodeTag(hitByBullet) == ObjectKind::kBrick) {
        if (WallBall* brick = trackObject(hitByBullet)) {
            brick->removeBlock();
            countAchivementBrickBreak();
            return false;
        }
    }

    if (touched && ObjectKind::isWiperArm(touched->tag())) {
        if (WallBall* arm = trackObject(touched)) {
            shove(*arm);
            return false;
        }
    }
    return true;
}

void PlayArea::hitBy(WallBall& brick) {
    isHit = true;
    pauseRun();
    charOverlay->setTexture("char_3.png");
    // Started after the pause, so they play out over the frozen run.
    runAction(FShake::actionWithDuration(0.4f, 4));
    character->runAction(Blink::create(0.3, 4));

    float x = brick.position().x;
    for (int lane = 0; lane < 3; ++lane) {
        if (x == blockPosX[lane]) {
            Platform::audio().playEffect(kCrashSounds[lane], false, 1.0f, 0.0f, 1.0f);
        }
    }

    if (GameContinueCount < kContinuesOffered) {
        showContinueOffer();
    } else {
        showGameOver();
    }
}

void PlayArea::takePickup(WallBall& pickup, int b) {
    pickup.collectPowerUp(b);
    countAchivementBooster(b);
    // A booster that runs starts again from full.
    StopToApplyBooster(b);
    runBooster(b);
    if (b == Booster::Slowmo) scrollAtDuration(slowmoScrollDurationForStage(stage));
}

void PlayArea::shove(WallBall& wiper) {
    wiper.removeWiper();
    stepLane(ObjectKind::shovesRight(wiper.physicsBody()->tag()) ? +1 : -1);
}

void PlayArea::continueGame() {
    boosterActive[Booster::Shield] = true;
    isHit = false;
    GameContinueCount += 1;
    AudioEngine& audio = Platform::audio();
    audio.stopBackgroundMusic();
    audio.playBackgroundMusic("bg_game.mp3", true);
    resumeRun();
    scheduleBoosterEnd(Booster::Shield, kShieldAfterContinue);
    charOverlay->setTexture("char_1_1.png");
    charOverlay->runAction(RepeatForever::create(Blink::create(2, 4)));
}
