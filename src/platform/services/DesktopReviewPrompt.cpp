/*
 * Shows the rating box on the first request and drops later ones unless forced; a forced ask
 * counts as the first too.
 */
#include "platform/services/DesktopReviewPrompt.h"

#include "platform/host/MessageBox.h"
#include "platform/port/Platform.h"

namespace platform {

void DesktopReviewPrompt::doShow(bool force) {
    if (asked_ && !force) return;
    asked_ = true;
    Platform::messageBox().show(
        "Enjoying Kelvara? On a phone this is where the store would ask you to rate it.",
        "Rate Kelvara");
}

}  // namespace platform
