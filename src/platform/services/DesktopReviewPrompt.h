#pragma once
// The review prompt on the desktop: a message box. Without `force` it asks
// at most once per run of the program, as a store's prompt limits itself.

#include "platform/services/ReviewPrompt.h"

namespace platform {

class DesktopReviewPrompt : public ReviewPrompt {
  private:
    // Nothing to configure: the texts are the desktop's own.
    void doInit(const ServiceConfig*) override {}
    void doShow(bool force) override;

    bool asked_ = false;
};

}  // namespace platform
