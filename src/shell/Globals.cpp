/*
 * Defines the shared game values with their start values, which resetGlobals repeats by hand: a
 * changed default or a new variable has to be entered in both places.
 */
#include "shell/Globals.h"

int totalScore = 0;
int totalCoin = 0;
int boosterCollect[Booster::kArrayLength] = {};
int boosterUsed[Booster::kArrayLength] = {};
int pushWiperCount = 0;
int pullWiperCount = 0;
bool isCollectCoin = false;
bool isCollectBooster = false;
bool isCoinMiss = false;
int GameContinueCount = 0;

bool isFromPlayArea = false;
bool isFromGameover = false;

bool isSoundOn = true;
bool isMusicOn = true;

bool isIphone = false;
float I5Height = 0.0f;
float scaleRatio = 1.0f;
// Atomic because the host's unpack callback sets it on whatever thread it arrives.
std::atomic<int> zipFlag{0};

// Lanes lie 180 apart around 384, the middle of the 768-wide design space.
const float blockPosX[3] = {204, 384, 564};

void resetGlobals() {
    totalScore = 0;
    totalCoin = 0;
    for (int b = 0; b < Booster::kArrayLength; ++b) boosterCollect[b] = boosterUsed[b] = 0;
    pushWiperCount = pullWiperCount = 0;
    isCollectCoin = isCollectBooster = isCoinMiss = false;
    GameContinueCount = 0;
    isFromPlayArea = isFromGameover = false;
    isSoundOn = isMusicOn = true;
    isIphone = false;
    I5Height = 0.0f;
    scaleRatio = 1.0f;
    zipFlag = 0;
}
