#pragma once
// What the run's events do to the achievements. Each event walks its
// achievements in a fixed order and the first active one takes it, whether
// or not the event counts for that one; the lifetime counters start again
// from 0 when the achievement they counted for completes. The play layer's
// countAchivement... members forward here.

namespace AchivementCounting {

// A coin collected, by touch or by the magnet.
void coin();
// A coin the magnet pulled in, after coin().
void coinByMegnat();
// A pickup of booster type 1..4 collected; other types are ignored.
void booster(int type);
// A booster of type 1..4 started from its button; other types are ignored.
void usedBooster(int type);
// A bullet broke an obstacle brick.
void brickBreak();
// A wiper that swept or pulled passed below the character.
void safeFromPushWiper();
void safeFromPullWiper();

// Once in every frame of a run, in this order.
void kilometer();
void kilometerWithoutCoin();
void kilometerWithoutBooster();
void kilometerWithCoin();

}  // namespace AchivementCounting
