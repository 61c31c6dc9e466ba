#pragma once
// Leaderboards and achievements of a games service: sign-in, score
// submission by board name, and the service's own views of boards and
// achievements. Fire-and-forget: nothing is reported back but whether a
// player is connected. Reached through Platform::leaderboards(), on the
// frame-loop thread.

#include <cstdint>
#include <string>

#include "platform/services/ObservedService.h"

namespace platform {

class Leaderboards : public ObservedService {
  public:
    Leaderboards() : ObservedService("Leaderboards") {}

    void init() {
        doInit();
        report("init");
    }
    bool isConnected() {
        bool connected = doIsConnected();
        report("isConnected", {}, text(connected));
        return connected;
    }
    // `showSignInScreen`: the service may ask the player for an account.
    void signIn(bool showSignInScreen) {
        doSignIn(showSignInScreen);
        report("signIn", {text(showSignInScreen)});
    }
    void showAll() {
        doShowAll();
        report("showAll");
    }
    void show(const std::string& board) {
        doShow(board);
        report("show", {board});
    }
    void showAchievements() {
        doShowAchievements();
        report("showAchievements");
    }
    void submitScore(int64_t score, const std::string& board) {
        doSubmitScore(score, board);
        report("submitScore", {std::to_string(score), board});
    }
    void unlockAchievement(const std::string& name) {
        doUnlockAchievement(name);
        report("unlockAchievement", {name});
    }
    void incrementAchievement(const std::string& name, double steps) {
        doIncrementAchievement(name, steps);
        report("incrementAchievement", {name, text(steps)});
    }

  private:
    virtual void doInit() = 0;
    virtual bool doIsConnected() = 0;
    virtual void doSignIn(bool showSignInScreen) = 0;
    virtual void doShowAll() = 0;
    virtual void doShow(const std::string& board) = 0;
    virtual void doShowAchievements() = 0;
    virtual void doSubmitScore(int64_t score, const std::string& board) = 0;
    virtual void doUnlockAchievement(const std::string& name) = 0;
    virtual void doIncrementAchievement(const std::string& name, double steps) = 0;
};

}  // namespace platform
