#include "gameplay/WallBall.h"

#include "gameplay/ObjectKind.h"
#include "platform/audio/AudioEngine.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/physics/PhysicsWorld.h"
#include "shell/Globals.h"
#include "shell/NativeInterface.h"

using namespace platform;

namespace {

// Coins and pickups bounce off nothing and never turn; everything else is
// static and made of the default material.
Ref<PhysicsBody> bodyFor(int kind, Size size) {
    if (!ObjectKind::isCollectable(kind)) {
        auto body = PhysicsBody::createBox(size);
        body->setDynamic(false);
        body->setCategoryBitmask(1);
        body->setContactTestBitmask(6);
        body->setCollisionBitmask(6);
        return body;
    }
    PhysicsMaterial material;
    material.restitution = 1;
    material.friction = 0;
    auto body = kind == ObjectKind::kCoin ? PhysicsBody::createCircle(size.width / 2, material)
                                          : PhysicsBody::createBox(size, material);
    body->setCategoryBitmask(8);
    body->setContactTestBitmask(2);
    body->setCollisionBitmask(2);
    body->setDensity(1);
    // After the density, which would give the body a finite moment again.
    body->setMomentInfinite(true);
    return body;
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
    auto body = bodyFor(kind, contentSize());
    body->setTag(kind);
    body->setGravityEnabled(false);
    setTag(kind);
    setPhysicsBody(body);
    // Not scheduled: the object does nothing a frame, and on a late stage a
    // thousand of them wait up the track, each of which the scheduler would
    // visit every frame and walk past whenever one leaves.
    return true;
}

void WallBall::collectCoin() {
    AudioEngine::instance().playEffect("coin.mp3", false, 1.0f, 0.0f, 1.0f);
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
    PhysicsBody* body = physicsBody();
    body->setCategoryBitmask(2);
    body->setContactTestBitmask(9);
    body->setCollisionBitmask(9);
}

void WallBall::removeBlock() {
    AudioEngine::instance().playEffect("brick.mp3", false, 1.0f, 0.0f, 1.0f);
    leaveTrack();
}

void WallBall::update(float) {}

void WallBall::leaveTrack() {
    if (PhysicsBody* body = physicsBody(); body && body->world()) body->world()->removeBody(body);
    removeFromParent(true);
}
