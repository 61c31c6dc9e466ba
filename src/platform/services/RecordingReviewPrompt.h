#pragma once
// A review prompt for tests: keeps every call, shows nothing.

#include <vector>

#include "platform/services/ReviewPrompt.h"

namespace platform {

class RecordingReviewPrompt : public ReviewPrompt {
  public:
    const std::vector<ServiceCall>& calls() const { return calls_; }

  private:
    void doInit(const ServiceConfig*) override {}
    void doShow(bool) override {}
    void recorded(const ServiceCall& call) override { calls_.push_back(call); }

    std::vector<ServiceCall> calls_;
};

}  // namespace platform
