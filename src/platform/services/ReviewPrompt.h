#pragma once
// The prompt asking the player to rate the game. Without `force` the
// service applies its own rules about when to ask; with it, it asks now.
// Reached through Platform::reviewPrompt(), on the frame-loop thread.

#include "platform/services/ObservedService.h"

namespace platform {

class ReviewPrompt : public ObservedService {
  public:
    ReviewPrompt() : ObservedService("ReviewPrompt") {}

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
