#include "screens/WatchVideo.h"

#include "platform/host/MessageBox.h"
#include "platform/nodes/Sprite.h"
#include "platform/port/Platform.h"
#include "platform/services/AdMobRewarded.h"
#include "platform/services/UnityAdsRewarded.h"
#include "screens/GameOver.h"
#include "shell/Overlay.h"
#include "shell/PopIn.h"
#include "shell/RunControl.h"
#include "shell/ScreenButton.h"
#include "shell/ScreenToolkit.h"

using namespace platform;

namespace {

constexpr const char* kAdMobPlacement = "rewarded";
constexpr const char* kUnityPlacement = "";
// Videos of this Unity placement never continue a run.
constexpr const char* kSkippablePlacement = "skippableads";

}  // namespace

Ref<WatchVideo> WatchVideo::create() {
    auto screen = make<WatchVideo>();
    return screen->init() ? screen : nullptr;
}

Ref<Scene> WatchVideo::createScene() {
    return sceneWithScreen<WatchVideo>();
}

WatchVideo::~WatchVideo() {
    // The networks keep a plain pointer: never leave them one to a dead offer.
    if (listening_) stopListening();
}

bool WatchVideo::init() {
    // The offer listens to both networks before it is named.
    Platform::adMob().setListener(this);
    Platform::unityAds().setListener(this);
    listening_ = true;
    if (!startScreen("WatchVideo")) return false;
    addBackdrop(this);
    createSprite(this, "continue_bg.png", {384, 512}, 0, 0);
    continueButton = popInButton(this, "btn_continue.png", {384, 522}, 0.4);
    skipButton = popInButton(this, "btn_skip.png", {384, 402}, 0.5);
    liftOnPhone();
    return true;
}

bool WatchVideo::onTouchesBegan(Touch* touch, Event* event) {
    ScreenLayer::onTouchesBegan(touch, event);
    if (hasOverlay(*this)) return true;
    if (isButtonHit(continueButton, touchLocation)) {
        playSound("btn.mp3");
        SmartJellyEffect(continueButton);
        scheduleOnce([this](float) { openNextScreen(kWatch); }, 0.4f, "openNextScreen");
    }
    if (isButtonHit(skipButton, touchLocation)) {
        SmartJellyEffect(skipButton);
        playSound("btn.mp3");
        stopListening();
        scheduleOnce([this](float) { openNextScreen(kSkip); }, 0.4f, "openNextScreen");
    }
    return true;
}

void WatchVideo::openNextScreen(int choice) {
    if (choice == kWatch) {
        // The offer stays up whatever happens; only the callbacks continue the run.
        if (Platform::adMob().isAvailable(kAdMobPlacement)) {
            Platform::adMob().show(kAdMobPlacement);
        } else if (Platform::unityAds().isReady(kUnityPlacement)) {
            Platform::unityAds().show(kUnityPlacement);
        } else {
            Platform::messageBox().show("No ads try after some time ", "No ads");
        }
        return;
    }
    // Holds the offer while it removes itself: the parent's reference may be
    // the last, and `this` must stay valid to the end of the call.
    Ref<WatchVideo> self(this);
    Node* run = parent();
    if (!run) return;
    if (auto gameOver = GameOver::create()) run->addChild(gameOver, kOverlayZOrder, kOverlayTag);
    removeFromParent();
}

void WatchVideo::adMobRewarded(const std::string&, double) {
    rewardEarned = true;
}

void WatchVideo::adMobWillDismiss() {
    dismissed();
}

void WatchVideo::adMobDidDismiss() {
    dismissed();
}

void WatchVideo::dismissed() {
    // Closed before the end: no reward, and the offer stays.
    if (!rewardEarned) return;
    rewardEarned = false;
    continueRun();
}

void WatchVideo::adMobFailedToLoad(const std::string&) {
    Platform::adMob().cache(kAdMobPlacement);
}

void WatchVideo::unityAdsFinished(const std::string& placement, UnityAdsFinishState) {
    if (placement == kSkippablePlacement) return;
    // Watched to the end or skipped, the run goes on.
    continueRun();
}

void WatchVideo::continueRun() {
    // Holds the offer while it removes itself: the parent's reference may be
    // the last, and `this` must stay valid to the end of the ad callback.
    Ref<WatchVideo> self(this);
    stopListening();
    if (RunControl* run = runOf(parent())) run->continueGame();
    removeFromParent();
}

void WatchVideo::stopListening() {
    Platform::adMob().removeListener();
    Platform::unityAds().removeListener();
    listening_ = false;
}
