#include "platform/services/DesktopReviewPrompt.h"

#include "platform/host/MessageBox.h"

namespace platform {

void DesktopReviewPrompt::doShow(bool force) {
    if (asked_ && !force) return;
    asked_ = true;
    MessageBox::instance().show(
        "Enjoying Kelvara? On a phone this is where the store would ask you to rate it.",
        "Rate Kelvara");
}

}  // namespace platform
