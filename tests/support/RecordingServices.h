#pragma once
// Recording fakes behind every seam of the platform but the renderer and the
// worker, installed as one record for the life of one test: sound, alerts, a
// host of registered methods, analytics, leaderboards, the review prompt and
// both video networks. Each keeps its calls; `observe` also hears every call
// of the five services, in order.

#include <functional>

#include "platform/audio/RecordingAudio.h"
#include "platform/host/HostRegistry.h"
#include "platform/host/RecordingMessageBox.h"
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

    platform::RecordingAudio audio;
    platform::RecordingMessageBox alerts;
    platform::HostRegistry host;
    platform::RecordingAnalytics analytics;
    platform::RecordingLeaderboards leaderboards;
    platform::RecordingReviewPrompt review;
    platform::ScriptedAdMob admob;
    platform::ScriptedUnityAds unity;
};

}  // namespace testing_support
