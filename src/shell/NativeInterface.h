#pragma once
// The game's static facade to everything persistent or external. One half is
// the progress store (typed keys in the user-default store, a flush after
// every write); the other is the bridge to the host activity, the plugin
// services and the alert box. No instances, no state.

#include <string>

class NativeInterface {
  public:
    NativeInterface() = delete;

    // Progress store.
    static int GetCoin();
    static void AddCoin(int n);
    static void DeductCoin(int n);
    static int GetLife();
    static void AddLife(int n);
    static void DeductLife(int n);
    static int GetPower(int type);
    static void UpgradePower(int type);
    static int GetBooster(int type);
    static void AddBooster(int type, int n);
    static void DeductBooster(int type, int n);
    static int getPowerPrice(int type);
    static void UpgradePowerPrice(int type);
    static int getAchivementCoin();
    static void addAchivementCoin(int n);
    static void resetAchivementCoin();
    static int getAchivementKilometers();
    static void addAchivementKilometers(int n);
    static void resetAchivementKilometers();
    static int getAchivementBoosters(int type);
    static void addAchivementBoosters(int type, int n);
    static void resetAchivementBoosters(int type);
    static int getAchivementUsedBoosters(int type);
    static void addAchivementUsedBoosters(int type, int n);
    static void resetAchivementUsedBoosters(int type);
    static bool isAchivementUnlock(int id);
    static void unlockAchivement(int id);
    static bool isUnableAchivementPack(int pack);
    static void unableAchivementPack(int pack);
    // Writes "ScaleRatio" = 1.0 on every launch and seeds a first run once.
    static void seedFirstRun();

    // Platform bridge.
    static std::string getCashPath();
    static void unzipResources(const char* password);
    static void showMoreButton(int value);
    static void hideMoreButton();
    static void OpenShareActivityWithScore(float score);
    static void OpenURL(const char* url);
    static bool isInternetConnected();
    static void SaveImageToGallery();
    static void LoginToGameCenter();
    static void OpenLeaderboard(const char* name);
    static void OpenAchievements();
    static void UnlockAchievement(const char* name);
    static void IncrementAchievement(const char* name, int steps);
    static void ServicesInit();
    static void GASetScreen(const char* name);
    static void SubmitHighScore(int score, const char* leaderboard);
    static void OpenAllLeaderboard();
    // Applies `scaleRatio` to the running scene.
    static void ScaleView();
};
