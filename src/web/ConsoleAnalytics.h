#pragma once
// Analytics in the browser, a stand-in for the phone's analytics service:
// every hit goes to the page's console as it is logged, so that whoever
// watches the console (a test, a developer) sees each screen the game names:
//   analytics: screen Kelvara ANDROID : MainScreen

#include <string>

#include "platform/services/Analytics.h"

class ConsoleAnalytics : public platform::Analytics {
  private:
    void doInit(const platform::ServiceConfig*) override {}
    void doStartSession() override;
    void doLogScreen(const std::string& name) override;
    void doDispatch() override {}
};
