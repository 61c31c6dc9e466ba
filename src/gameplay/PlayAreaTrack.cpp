// Track generation: the run's order of segments and the objects of a segment
// placed on the scrolling track.

#include <algorithm>
#include <iterator>
#include <utility>

#include "gameplay/ObjectKind.h"
#include "gameplay/PlayArea.h"
#include "gameplay/TrackSegments.h"
#include "gameplay/WallBall.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Random.h"
#include "shell/DesignSpace.h"
#include "shell/ScreenToolkit.h"

using namespace platform;

namespace {

constexpr const char* kPickupPictures[5] = {"", "game_magnet.png", "game_slowmo.png",
                                            "game_bullet.png", "game_shield.png"};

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
        int b = Random::randomInt(1, 4);
        createBlock(kPickupPictures[b], ObjectKind::pickupOfBooster(b), at);
    }
}

void PlayArea::createBlock(const char* picture, int kind, Vec2 position) {
    Vec2 onTrack = scaledDesignPosition(position.x, position.y + trackOffset);
    if (kind == ObjectKind::kWiperBase) {
        createSprite(trackLayer, picture, onTrack, ObjectKind::kWiperBase, 100);
        return;
    }
    auto object = WallBall::create(0, 0, kind, picture, onTrack);
    object->setPosition(onTrack);
    trackLayer->addChild(object, 0);
}
