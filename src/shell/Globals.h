#pragma once
// The game's process-wide values: plain variables that live as long as the
// process and are never stored unless the progress store is asked to.

#include <atomic>

#include "shell/Booster.h"

// The run.
extern int totalScore;  // distance of the current run, shown as KM
extern int totalCoin;   // coins collected in the current run
// Per run, by Booster::Type (element 0 unused).
extern int boosterCollect[Booster::kArrayLength];
extern int boosterUsed[Booster::kArrayLength];
extern int pushWiperCount;  // per run, dodged push and pull wipers
extern int pullWiperCount;
extern bool isCollectCoin;
extern bool isCollectBooster;
extern bool isCoinMiss;
extern int GameContinueCount;  // continues taken since game over last reset it

// Where the store was opened from.
extern bool isFromPlayArea;
extern bool isFromGameover;

// Sound and music switches.
extern bool isSoundOn;
extern bool isMusicOn;

// Screen adaptation: phone-shaped windows shift the overlays up by I5Height.
extern bool isIphone;
extern float I5Height;
extern float scaleRatio;          // the vertical scale the host asked for
extern std::atomic<int> zipFlag;  // 1: the host reported the resources unpacked

// The three lane positions.
extern const float blockPosX[3];

// Puts every value back to its start (a fresh start-up in tests and scripts).
void resetGlobals();
