// The run's achievement events, as the play layer reports them.

#include "achievements/AchivementCounting.h"
#include "gameplay/PlayArea.h"

// onContactBegin calls this after collecting a coin the character touched.
void PlayArea::countAchivementCoin() {
    AchivementCounting::coin();
}
void PlayArea::countAchivementCoinByMegnat() {
    AchivementCounting::coinByMegnat();
}
// `type` is a booster index, not an object kind: takePickup passes what boosterOfPickup returned,
// so kind 13 arrives as Booster::Magnet + 1.
void PlayArea::countAchivementBooster(int type) {
    AchivementCounting::booster(type);
}
void PlayArea::countAchivementUsedBooster(int type) {
    AchivementCounting::usedBooster(type);
}
// In onContactBegin a brick broken by a bullet is counted here, while one removed by the shield is
// not.
void PlayArea::countAchivementBrickBreak() {
    AchivementCounting::brickBreak();
}
void PlayArea::countAchivementSafeFromPushWiper() {
    AchivementCounting::safeFromPushWiper();
}
void PlayArea::countAchivementSafeFromPullWiper() {
    AchivementCounting::safeFromPullWiper();
}
void PlayArea::countAchivementKilometer() {
    AchivementCounting::kilometer();
}
void PlayArea::countAchivementKilometerWithoutCoin() {
    AchivementCounting::kilometerWithoutCoin();
}
void PlayArea::countAchivementKilometerWithoutBooster() {
    AchivementCounting::kilometerWithoutBooster();
}
void PlayArea::countAchivementKilometerWithCoin() {
    AchivementCounting::kilometerWithCoin();
}
