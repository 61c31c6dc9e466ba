// The screens a run puts over itself, one function each. Until the real
// screens exist each is a placeholder that a tap closes.

#include "gameplay/PlaceholderOverlay.h"
#include "gameplay/PlayArea.h"
#include "platform/action/DelayTime.h"
#include "platform/action/Instant.h"
#include "platform/action/Sequence.h"
#include "platform/audio/AudioEngine.h"
#include "platform/runtime/Director.h"
#include "shell/Globals.h"

using namespace platform;

namespace {

constexpr int kOverlayTag = 5000;
constexpr int kOverlayZ = 5000;

}  // namespace

void PlayArea::showContinueOffer() {
    auto offer = PlaceholderOverlay::create(PlaceholderOverlay::Purpose::ContinueOffer,
                                            [this] { continueGame(); });
    showAfterHit(offer.get());
}

void PlayArea::showGameOver() {
    auto gameOver = PlaceholderOverlay::create(PlaceholderOverlay::Purpose::GameOver, [] {
        GameContinueCount = 0;
        Director::instance().replaceScene(PlayArea::createScene());
    });
    showAfterHit(gameOver.get());
}

void PlayArea::showAfterHit(Node* overlay) {
    addChild(overlay, kOverlayZ, kOverlayTag);
    overlay->setVisible(false);
    overlay->runAction(Sequence::create(DelayTime::create(0.3), Show::create()));
}

void PlayArea::openPauseScreen() {
    pauseRun();
    addChild(
        PlaceholderOverlay::create(PlaceholderOverlay::Purpose::Pause, [this] { resumeRun(); }),
        kOverlayZ, kOverlayTag);
}

void PlayArea::openShop() {
    AudioEngine::instance().playEffect("btn.mp3", false, 1.0f, 0.0f, 1.0f);
    pauseRun();
    addChild(
        PlaceholderOverlay::create(PlaceholderOverlay::Purpose::Store, [this] { resumeRun(); }),
        kOverlayZ, kOverlayTag);
}
