#include "platform/services/Analytics.h"

namespace platform {

namespace {

// No analytics in this process: hits go nowhere.
class NoAnalytics final : public Analytics {
    void doInit(const ServiceConfig*) override {}
    void doStartSession() override {}
    void doLogScreen(const std::string&) override {}
    void doDispatch() override {}
};

Analytics* installed = nullptr;

}  // namespace

Analytics& Analytics::current() {
    static NoAnalytics none;
    return installed ? *installed : none;
}

void Analytics::setCurrent(Analytics* analytics) {
    installed = analytics;
}

}  // namespace platform
