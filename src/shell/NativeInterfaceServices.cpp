// The plugin-services half of the NativeInterface bridge. Service calls are
// fire-and-forget: nothing here waits for or checks an outcome.

#include <cstdio>

#include "platform/port/Platform.h"
#include "platform/services/AdMobRewarded.h"
#include "platform/services/Analytics.h"
#include "platform/services/Leaderboards.h"
#include "platform/services/ReviewPrompt.h"
#include "platform/services/UnityAdsRewarded.h"
#include "shell/NativeInterface.h"

using namespace platform;

namespace {
constexpr const char* kProductTitle = "Kelvara";
}

// Called at launch before the first scene runs, so the services have been told to start before any
// screen logs or submits something. The analytics session is started after analytics has been
// initialised.
void NativeInterface::ServicesInit() {
    Platform::reviewPrompt().init(nullptr);
    Platform::unityAds().init();
    Platform::leaderboards().init();
    Platform::adMob().init();
    Platform::unityAds().init();
    Platform::analytics().init(nullptr);
    Platform::analytics().startSession();
}

void NativeInterface::GASetScreen(const char* name) {
    char screen[512];
    // A longer name is cut so that the text fits in 511 characters plus the terminator. The name
    // "Shop" gives the product title followed by " ANDROID : Shop".
    std::snprintf(screen, sizeof screen, "%s ANDROID : %s", kProductTitle, name ? name : "");
    Platform::analytics().logScreen(screen);
    // Dispatch is requested after every screen, not left to gather several.
    Platform::analytics().dispatch();
}

void NativeInterface::SubmitHighScore(int score, const char* leaderboard) {
    // A null board name is passed on as an empty string, as in the other calls here that take a
    // name.
    Platform::leaderboards().submitScore(static_cast<int64_t>(score),
                                         leaderboard ? leaderboard : "");
}

void NativeInterface::OpenAllLeaderboard() {
    Platform::leaderboards().showAll();
}

void NativeInterface::LoginToGameCenter() {
    // Asks for a sign-in only while not connected, so repeated calls do not start another one once
    // connected.
    if (!Platform::leaderboards().isConnected()) Platform::leaderboards().signIn(true);
}

void NativeInterface::OpenLeaderboard(const char* name) {
    Platform::leaderboards().show(name ? name : "");
}

void NativeInterface::OpenAchievements() {
    Platform::leaderboards().showAchievements();
}

void NativeInterface::UnlockAchievement(const char* name) {
    Platform::leaderboards().unlockAchievement(name ? name : "");
}

void NativeInterface::IncrementAchievement(const char* name, int steps) {
    // The service takes the steps as a double, which holds every 32-bit int exactly.
    Platform::leaderboards().incrementAchievement(name ? name : "", static_cast<double>(steps));
}
