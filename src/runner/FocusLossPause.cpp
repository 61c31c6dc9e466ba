/*
 * Offers the running PlayArea's pause button, or null when the run is hit, already paused or under
 * an overlay.
 */
#include "runner/FocusLossPause.h"

#include "gameplay/PlayArea.h"
#include "platform/nodes/MenuItem.h"
#include "shell/Overlay.h"
#include "shell/ScreenLayer.h"

platform::Node* pauseButtonOnFocusLoss() {
    PlayArea* run = runningScreen<PlayArea>();
    if (!run || run->isHit || run->isPaused() || hasOverlay(*run)) return nullptr;
    return run->pauseButton;
}
