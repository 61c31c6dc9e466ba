// Empty until the achievements are counted.

#include "gameplay/PlayArea.h"

// A program can hold only one definition of each of these members, so this set and the one in
// PlayAreaAchievements.cpp are alternatives. With this one, the run's calls have no effect.
void PlayArea::countAchivementCoin() {}
void PlayArea::countAchivementCoinByMegnat() {}
void PlayArea::countAchivementBooster(int) {}
void PlayArea::countAchivementUsedBooster(int) {}
void PlayArea::countAchivementBrickBreak() {}
void PlayArea::countAchivementSafeFromPushWiper() {}
void PlayArea::countAchivementSafeFromPullWiper() {}
void PlayArea::countAchivementKilometer() {}
void PlayArea::countAchivementKilometerWithoutCoin() {}
void PlayArea::countAchivementKilometerWithoutBooster() {}
void PlayArea::countAchivementKilometerWithCoin() {}
