#pragma once
// The continue offer after the first and second hit of a run: watch a
// rewarded video (AdMob first, Unity Ads when AdMob has none) and the frozen
// run goes on, or skip to the game-over screen. The screen is the listener
// of both ad networks, so their callbacks come to it; it lets go of them
// before the run continues, so one video continues a run at most once.

#include <string>

#include "platform/services/AdMobListener.h"
#include "platform/services/UnityAdsListener.h"
#include "shell/ScreenLayer.h"

namespace platform {
class Sprite;
}

class WatchVideo : public ScreenLayer,
                   public platform::AdMobListener,
                   public platform::UnityAdsListener {
  public:
    enum Choice { kWatch = 1, kSkip = 2 };

    static platform::Ref<WatchVideo> create();
    static platform::Ref<platform::Scene> createScene();
    ~WatchVideo() override;

    bool init() override;
    bool onTouchesBegan(platform::Touch* touch, platform::Event* event) override;
    // kWatch shows a video if a network has one; any other choice gives up.
    void openNextScreen(int choice);

    void adMobRewarded(const std::string& currency, double amount) override;
    void adMobWillDismiss() override;
    void adMobDidDismiss() override;
    void adMobFailedToLoad(const std::string& error) override;
    void unityAdsFinished(const std::string& placement,
                          platform::UnityAdsFinishState state) override;

    bool rewardEarned = false;
    platform::Sprite* skipButton = nullptr;
    platform::Sprite* continueButton = nullptr;

  private:
    void stopListening();
    // Whichever AdMob dismiss comes first.
    void dismissed();
    void continueRun();

    bool listening_ = false;
};
