#pragma once
// The prompt asking the player to rate the game. Without `force` the
// service applies its own rules about when to ask; with it, it asks now.
// Called on the frame-loop thread.

#include "platform/services/ObservedService.h"

namespace platform {

class ReviewPrompt : public ObservedService {
  public:
    ReviewPrompt() : ObservedService("ReviewPrompt") {}

    // Until one is installed, a prompt that never shows.
    static ReviewPrompt& current();
    // Not owned; null puts the silent one back.
    static void setCurrent(ReviewPrompt* prompt);

    void init(const ServiceConfig* config) {
        doInit(config);
        report("init", {text(config)});
    }
    void show(bool force) {
        doShow(force);
        report("show", {text(force)});
    }

  private:
    virtual void doInit(const ServiceConfig* config) = 0;
    virtual void doShow(bool force) = 0;
};

}  // namespace platform
