#pragma once
// Recording fakes behind every service seam for the life of one test:
// analytics, leaderboards, the review prompt and both video networks. Each
// keeps its calls; `observe` also hears every call of all five, in order.

#include <functional>

#include "platform/services/RecordingAnalytics.h"
#include "platform/services/RecordingLeaderboards.h"
#include "platform/services/RecordingReviewPrompt.h"
#include "platform/services/ScriptedAdMob.h"
#include "platform/services/ScriptedUnityAds.h"

namespace testing_support {

struct RecordingServices {
    RecordingServices();
    ~RecordingServices();
    RecordingServices(const RecordingServices&) = delete;
    RecordingServices& operator=(const RecordingServices&) = delete;

    void observe(const std::function<void(const platform::ServiceCall&)>& observer);

    platform::RecordingAnalytics analytics;
    platform::RecordingLeaderboards leaderboards;
    platform::RecordingReviewPrompt review;
    platform::ScriptedAdMob admob;
    platform::ScriptedUnityAds unity;
};

}  // namespace testing_support
