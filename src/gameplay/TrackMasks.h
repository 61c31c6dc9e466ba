#pragma once
// The physics categories of a run and the masks each body wears: the
// character meets obstacles and collectables, bullets meet obstacles, and
// collectables pass through obstacles, bullets and each other unreported.

#include <cstdint>

#include "platform/physics/PhysicsMasks.h"

namespace TrackMasks {

// Category bits.
constexpr uint32_t kObstacleBit = 1;  // bricks and wiper arms
constexpr uint32_t kCharacterBit = 2;
constexpr uint32_t kBulletBit = 4;
constexpr uint32_t kCollectableBit = 8;  // coins and pickups

// Category, contact-test and collision masks.
constexpr platform::PhysicsMasks kCharacter{kCharacterBit, kObstacleBit | kCollectableBit,
                                            kObstacleBit | kCollectableBit};
constexpr platform::PhysicsMasks kObstacle{kObstacleBit, kCharacterBit | kBulletBit,
                                           kCharacterBit | kBulletBit};
constexpr platform::PhysicsMasks kCollectable{kCollectableBit, kCharacterBit, kCharacterBit};
constexpr platform::PhysicsMasks kBullet{kBulletBit, kObstacleBit, kObstacleBit};
// A wiper that has shoved the character wears the character's masks: the
// character no longer meets it, while coins and pickups under it still do.
constexpr platform::PhysicsMasks kSwitchedOffWiper = kCharacter;

}  // namespace TrackMasks
