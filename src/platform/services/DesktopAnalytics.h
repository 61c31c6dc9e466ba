#pragma once
// Analytics on the desktop: hits are kept in memory until they are
// dispatched, then appended as JSON lines to "analytics.jsonl" in the
// writable path, one object per hit with the clock's time:
//   {"time":1700000000,"hit":"screen","name":"Kelvara ANDROID : MainScreen"}
// Hits that cannot be written stay pending for the next dispatch; what is
// still pending when the service goes away is written then.

#include <string>
#include <vector>

#include "platform/services/Analytics.h"

namespace platform {

class DesktopAnalytics : public Analytics {
  public:
    static constexpr const char* kLogFileName = "analytics.jsonl";

    DesktopAnalytics() = default;
    ~DesktopAnalytics() override;

  private:
    void doInit(const ServiceConfig* config) override;
    void doStartSession() override;
    void doLogScreen(const std::string& name) override;
    void doDispatch() override;

    std::vector<std::string> pending_;  // one JSON line per hit
};

}  // namespace platform
