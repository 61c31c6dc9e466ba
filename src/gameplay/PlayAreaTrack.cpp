// Track generation: the run's order of segments and the objects of a segment
// placed on the scrolling track.

#include <algorithm>
#include <iterator>
#include <utility>

#include "gameplay/ObjectKind.h"
#include "gameplay/PlayArea.h"
#include "gameplay/TrackSegments.h"
#include "gameplay/WallBall.h"
#include "platform/nodes/Sprite.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Random.h"
#include "shell/DesignSpace.h"
#include "shell/ScreenToolkit.h"

using namespace platform;

namespace {

// Objects join the physics world when they come this high above the
// bottom edge (scaled): nothing reaches them higher up (bullets go at 1100),
// and on a late stage thousands of them wait ahead, each of which the world
// would otherwise carry along at every step.
constexpr float kWakeHeight = 1600;

constexpr const char* kPickupPictures[Booster::kArrayLength] = {
    "", "game_magnet.png", "game_slowmo.png", "game_bullet.png", "game_shield.png"};

// Swaps element i with one drawn from 0..i, i from 1 up, on the 48-bit
// generator reseeded with the time: two runs in one second get one order.
template <int N>
void shuffleFromClock(int (&values)[N]) {
    Clock::seedRand48(Clock::seconds());
    for (int i = 1; i < N; ++i) std::swap(values[i], values[Clock::rand48() % (i + 1)]);
}

}  // namespace

void PlayArea::buildSegmentOrder() {
    int tier1[] = {1, 2, 3, 4, 5, 6};
    int tier2[] = {7, 8, 9};
    int tier3[] = {10, 11, 12};
    shuffleFromClock(tier1);
    shuffleFromClock(tier2);
    shuffleFromClock(tier3);
    const int order[7] = {tier1[0], tier1[1], tier2[0], tier2[1], tier3[0], tier3[1], tier3[2]};
    std::copy(std::begin(order), std::end(order), segmentOrder);
}

void PlayArea::levels(int slot) {
    if (slot < 0 || slot > 6) return;
    for (const TrackPlacement& placement : trackSegment(segmentOrder[slot])) {
        Vec2 at{placement.x, placement.y};
        if (!placement.isRandomPickup()) {
            createBlock(placement.picture, placement.kind, at);
            continue;
        }
        int b = Random::randomInt(Booster::Magnet, Booster::Shield);
        createBlock(kPickupPictures[b], ObjectKind::pickupOfBooster(b), at);
    }
}

void PlayArea::createBlock(const char* picture, int kind, Vec2 position) {
    Vec2 onTrack = scaledDesignPosition(position.x, position.y + trackOffset);
    if (kind == ObjectKind::kWiperBase) {
        Sprite* base = createSprite(trackLayer, picture, onTrack, ObjectKind::kWiperBase, 100);
        wiperBases_.emplace(onTrack.y, Ref<Node>(base));
        return;
    }
    auto object = WallBall::create(0, 0, kind, picture, onTrack);
    object->setPosition(onTrack);
    if (onTrack.y > wakeLine() - trackLayer->position().y) {
        Ref<PhysicsBody> body(object->physicsBody());
        object->setPhysicsBody(nullptr);
        waitingObjects_.emplace(onTrack.y, WaitingObject{object, body});
    }
    trackLayer->addChild(object, 0);
}

float PlayArea::wakeLine() const {
    return kWakeHeight * windowScale();
}

void PlayArea::wakeObjectsInReach() {
    float line = wakeLine() - trackLayer->position().y;
    while (!waitingObjects_.empty() && waitingObjects_.begin()->first <= line) {
        WaitingObject waiting = std::move(waitingObjects_.begin()->second);
        waitingObjects_.erase(waitingObjects_.begin());
        // Objects the track has dropped meanwhile stay out.
        if (waiting.object->parent() == trackLayer) waiting.object->setPhysicsBody(waiting.body);
    }
}
