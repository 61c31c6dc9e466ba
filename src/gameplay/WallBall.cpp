#include "gameplay/WallBall.h"

#include "gameplay/ObjectKind.h"
#include "gameplay/TrackMasks.h"
#include "platform/audio/AudioEngine.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/port/Platform.h"
#include "shell/Globals.h"
#include "shell/NativeInterface.h"

using namespace platform;

namespace {

// Coins and pickups bounce off nothing and never turn; everything else is
// kinematic and made of the default material.
PhysicsBodyDef bodyFor(int kind, Size size) {
    if (!ObjectKind::isCollectable(kind)) {
        PhysicsBodyDef def = PhysicsBodyDef::box(size);
        def.dynamic = false;
        def.masks = TrackMasks::kObstacle;
        return def;
    }
    PhysicsBodyDef def = kind == ObjectKind::kCoin ? PhysicsBodyDef::circle(size.width / 2)
                                                   : PhysicsBodyDef::box(size);
    def.material = {.density = 1, .restitution = 1, .friction = 0};
    def.masks = TrackMasks::kCollectable;
    def.moment = PhysicsBodyDef::kInfiniteMoment;
    return def;
}

}  // namespace

Ref<WallBall> WallBall::create(int first, int second, int kind, const std::string& picture,
                               Vec2 position) {
    auto ball = make<WallBall>();
    if (!ball->init(first, second, kind, picture, position)) return nullptr;
    return ball;
}

bool WallBall::init(int, int, int kind, const std::string& picture, Vec2) {
    setTexture(picture);
    PhysicsBodyDef body = bodyFor(kind, contentSize());
    body.tag = kind;
    body.gravityEnabled = false;
    setTag(kind);
    setPhysicsBody(PhysicsBody::create(body));
    // Not scheduled: the object does nothing a frame, and on a late stage a
    // thousand of them wait up the track, each of which the scheduler would
    // visit every frame and walk past whenever one leaves.
    return true;
}

void WallBall::collectCoin() {
    Platform::audio().playEffect("coin.mp3", false, 1.0f, 0.0f, 1.0f);
    totalCoin += 1;
    isCollectCoin = true;
    NativeInterface::AddCoin(1);
    leaveTrack();
}

void WallBall::collectPowerUp(int) {
    isCollectBooster = true;
    leaveTrack();
}

void WallBall::removeWiper() {
    physicsBody()->setMasks(TrackMasks::kSwitchedOffWiper);
}

void WallBall::removeBlock() {
    Platform::audio().playEffect("brick.mp3", false, 1.0f, 0.0f, 1.0f);
    leaveTrack();
}

void WallBall::update(float) {}

void WallBall::leaveTrack() {
    if (PhysicsBody* body = physicsBody(); body && body->world()) body->world()->removeBody(body);
    removeFromParent(true);
}
