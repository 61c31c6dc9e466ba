// The plugin-services half of the NativeInterface bridge. Service calls are
// fire-and-forget: nothing here waits for or checks an outcome.

#include <cstdio>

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

void NativeInterface::ServicesInit() {
    ReviewPrompt::current().init(nullptr);
    UnityAdsRewarded::current().init();
    Leaderboards::current().init();
    AdMobRewarded::current().init();
    UnityAdsRewarded::current().init();
    Analytics::current().init(nullptr);
    Analytics::current().startSession();
}

void NativeInterface::GASetScreen(const char* name) {
    char screen[512];
    std::snprintf(screen, sizeof screen, "%s ANDROID : %s", kProductTitle, name ? name : "");
    Analytics::current().logScreen(screen);
    Analytics::current().dispatch();
}

void NativeInterface::SubmitHighScore(int score, const char* leaderboard) {
    Leaderboards::current().submitScore(static_cast<int64_t>(score),
                                        leaderboard ? leaderboard : "");
}

void NativeInterface::OpenAllLeaderboard() {
    Leaderboards::current().showAll();
}

void NativeInterface::LoginToGameCenter() {
    if (!Leaderboards::current().isConnected()) Leaderboards::current().signIn(true);
}

void NativeInterface::OpenLeaderboard(const char* name) {
    Leaderboards::current().show(name ? name : "");
}

void NativeInterface::OpenAchievements() {
    Leaderboards::current().showAchievements();
}

void NativeInterface::UnlockAchievement(const char* name) {
    Leaderboards::current().unlockAchievement(name ? name : "");
}

void NativeInterface::IncrementAchievement(const char* name, int steps) {
    Leaderboards::current().incrementAchievement(name ? name : "", static_cast<double>(steps));
}
