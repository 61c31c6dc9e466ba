#pragma once
// The four timed boosters, by the numbers the game keeps them under: arrays
// of a value per booster are indexed by them (their element 0 is never
// read), the HUD's booster buttons carry them as tags, and the store's keys
// and the facade's booster calls take them as plain ints.

namespace Booster {

enum Type : int { Magnet = 1, Slowmo = 2, Bullet = 3, Shield = 4 };

// In their order, for walks over all four.
constexpr Type kAll[] = {Magnet, Slowmo, Bullet, Shield};
constexpr int kCount = 4;
// The length of an array indexed by booster.
constexpr int kArrayLength = Shield + 1;

constexpr bool isBooster(int number) {
    return number >= Magnet && number <= Shield;
}

}  // namespace Booster
