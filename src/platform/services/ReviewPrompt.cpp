/*
 * Keeps one process-wide prompt pointer, not owned, and falls back to a silent prompt while that
 * pointer is null.
 */
#include "platform/services/ReviewPrompt.h"

namespace platform {

namespace {

// No review prompt in this process.
class NoReviewPrompt final : public ReviewPrompt {
    void doInit(const ServiceConfig*) override {}
    void doShow(bool) override {}
};

ReviewPrompt* installed = nullptr;

}  // namespace

ReviewPrompt& ReviewPrompt::current() {
    static NoReviewPrompt none;
    return installed ? *installed : none;
}

void ReviewPrompt::setCurrent(ReviewPrompt* prompt) {
    installed = prompt;
}

}  // namespace platform
