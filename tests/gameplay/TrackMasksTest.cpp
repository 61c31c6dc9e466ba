// Which bodies of a run meet: a pair is reported when one of them is dynamic
// and the masks ask for it both ways, and bounces only when the collision
// masks agree as well (and the contact handler lets it).

#include <gtest/gtest.h>

#include <string>

#include "gameplay/TrackMasks.h"

using platform::PhysicsMasks;

namespace {

struct Body {
    const char* name;
    PhysicsMasks masks;
    bool dynamic;
};

const Body kCharacter{"character", TrackMasks::kCharacter, true};
const Body kCoin{"coin or pickup", TrackMasks::kCollectable, true};
const Body kBullet{"bullet", TrackMasks::kBullet, true};
const Body kObstacle{"wiper or brick", TrackMasks::kObstacle, false};
const Body kSwitchedOff{"wiper that has shoved", TrackMasks::kSwitchedOffWiper, false};

bool reported(const Body& a, const Body& b) {
    return (a.dynamic || b.dynamic) && a.masks.reportsContactWith(b.masks);
}

}  // namespace

TEST(TrackMasksTest, OnlyThePairsTheRunHandlesAreReported) {
    struct Case {
        Body a, b;
        bool reported;
    } cases[] = {
        {kCharacter, kCoin, true},
        {kCharacter, kObstacle, true},
        {kBullet, kObstacle, true},
        {kCoin, kSwitchedOff, true},
        {kCharacter, kSwitchedOff, false},
        {kBullet, kCharacter, false},
        {kBullet, kCoin, false},
        {kBullet, kSwitchedOff, false},
        {kCoin, kCoin, false},
        {kCoin, kObstacle, false},
        {kObstacle, kObstacle, false},
        {kObstacle, kSwitchedOff, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.a.name) + " and " + c.b.name);
        EXPECT_EQ(reported(c.a, c.b), c.reported);
        EXPECT_EQ(reported(c.b, c.a), c.reported) << "whichever body comes first";
    }
}

TEST(TrackMasksTest, BodiesMayCollideExactlyWhenTheirContactIsReported) {
    // Nothing bounces off what the contact handler never hears of, and the
    // handler alone decides which reported pairs bounce (a bullet off a wiper).
    const Body bodies[] = {kCharacter, kCoin, kBullet, kObstacle, kSwitchedOff};
    for (const Body& a : bodies) {
        for (const Body& b : bodies) {
            SCOPED_TRACE(std::string(a.name) + " and " + b.name);
            EXPECT_EQ(a.masks.collidesWith(b.masks), a.masks.reportsContactWith(b.masks));
        }
    }
}
