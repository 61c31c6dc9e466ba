/*
 * The operations do nothing themselves; records arrive through the `recorded` hook, which appends
 * them in call order.
 */
#pragma once
// Analytics for tests: keeps every call, sends nothing.

#include <vector>

#include "platform/services/Analytics.h"

namespace platform {

class RecordingAnalytics : public Analytics {
  public:
    // Refers to the live list: a later call may reallocate it and invalidate iterators a test
    // still holds.
    const std::vector<ServiceCall>& calls() const { return calls_; }

  private:
    void doInit(const ServiceConfig*) override {}
    void doStartSession() override {}
    void doLogScreen(const std::string&) override {}
    void doDispatch() override {}
    void recorded(const ServiceCall& call) override { calls_.push_back(call); }

    std::vector<ServiceCall> calls_;
};

}  // namespace platform
