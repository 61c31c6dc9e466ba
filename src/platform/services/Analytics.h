#pragma once
// Screen-view analytics: the game names each screen it shows and asks for
// the pending hits to be sent at once. Where hits go is the
// implementation's business. Reached through Platform::analytics(), on the
// frame-loop thread.

#include <string>

#include "platform/services/ObservedService.h"

namespace platform {

class Analytics : public ObservedService {
  public:
    Analytics() : ObservedService("Analytics") {}

    void init(const ServiceConfig* config) {
        doInit(config);
        report("init", {text(config)});
    }
    void startSession() {
        doStartSession();
        report("startSession");
    }
    void logScreen(const std::string& name) {
        doLogScreen(name);
        report("logScreen", {name});
    }
    void dispatch() {
        doDispatch();
        report("dispatch");
    }

  private:
    virtual void doInit(const ServiceConfig* config) = 0;
    virtual void doStartSession() = 0;
    virtual void doLogScreen(const std::string& name) = 0;
    virtual void doDispatch() = 0;
};

}  // namespace platform
