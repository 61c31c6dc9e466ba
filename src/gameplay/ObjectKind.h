#pragma once
// The kinds of everything a run puts on the track, as integers: a track
// object carries its kind as node tag (the state it is in now, which the
// frame update changes for wipers) and as body tag (the kind it was created
// with, which never changes).

#include "shell/Booster.h"

namespace ObjectKind {

constexpr int kPassedWiper = 0;
constexpr int kPushFromLeft = 2;  // sweeps right
constexpr int kPushFromRight = 3;
constexpr int kSweptFromLeft = 4;
constexpr int kWiperBase = 5;  // decoration without a body
constexpr int kSweptFromRight = 6;
constexpr int kCoin = 10;
constexpr int kBullet = 11;
constexpr int kMagnetPickup = 12;
constexpr int kSlowmoPickup = 13;
constexpr int kBulletPickup = 14;
constexpr int kShieldPickup = 15;
constexpr int kPullFromLeft = 16;  // darts right and snaps back
constexpr int kPullFromRight = 17;
constexpr int kPulledFromLeft = 32;
constexpr int kPulledFromRight = 36;
constexpr int kCharacter = 1000;
constexpr int kBrick = 2000;
constexpr int kFlyIn = 3000;

// A wiper arm as it is created, before it triggers.
constexpr bool isWiperArm(int kind) {
    return kind == kPushFromLeft || kind == kPushFromRight || kind == kPullFromLeft ||
           kind == kPullFromRight;
}
// Whether a wiper arm of this kind shoves the character one lane right.
constexpr bool shovesRight(int kind) {
    return kind == kPushFromLeft || kind == kPullFromRight;
}
constexpr bool isPickup(int kind) {
    return kind >= kMagnetPickup && kind <= kShieldPickup;
}
// What the character takes: coins and pickups.
constexpr bool isCollectable(int kind) {
    return kind == kCoin || isPickup(kind);
}
// The Booster::Type of a pickup kind, and back.
constexpr int boosterOfPickup(int kind) {
    return kind - kMagnetPickup + Booster::Magnet;
}
constexpr int pickupOfBooster(int b) {
    return b - Booster::Magnet + kMagnetPickup;
}

}  // namespace ObjectKind
