// The screens a run puts over itself, one function each.

#include "gameplay/PlayArea.h"
#include "platform/action/DelayTime.h"
#include "platform/action/Instant.h"
#include "platform/action/Sequence.h"
#include "platform/audio/AudioEngine.h"
#include "platform/port/Platform.h"
#include "screens/GameOver.h"
#include "screens/PauseScreen.h"
#include "screens/ShopScreen.h"
#include "screens/WatchVideo.h"
#include "shell/Overlay.h"

using namespace platform;

// A failed create leaves the run as it is, with nothing added.
void PlayArea::showContinueOffer() {
    if (auto offer = WatchVideo::create()) showAfterHit(offer.get());
}

void PlayArea::showGameOver() {
    if (auto gameOver = GameOver::create()) showAfterHit(gameOver.get());
}

// The overlay joins the tree at once under kOverlayTag but stays hidden, and Show reveals it after
// 0.3 s.
void PlayArea::showAfterHit(Node* overlay) {
    addChild(overlay, kOverlayZOrder, kOverlayTag);
    overlay->setVisible(false);
    overlay->runAction(Sequence::create(DelayTime::create(0.3), Show::create()));
}

void PlayArea::openPauseScreen() {
    // Pausing comes before the screen is added: pauseRun walks this node and three levels below
    // it, so a screen already in the tree would be paused too.
    pauseRun();
    auto pause = make<PauseScreen>();
    if (pause->init()) addChild(pause, kOverlayZOrder, kOverlayTag);
}

void PlayArea::openShop() {
    Platform::audio().playEffect("btn.mp3", false, 1.0f, 0.0f, 1.0f);
    pauseRun();
    auto shop = make<ShopScreen>();
    if (shop->init()) addChild(shop, kOverlayZOrder, kOverlayTag);
}
