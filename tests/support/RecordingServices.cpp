/*
 * Constructing the object points the platform's service record at its own members, and destroying
 * it takes the record out again. Game code that runs in between reaches these fakes, which the
 * test can read directly.
 */
#include "support/RecordingServices.h"

#include "platform/port/Platform.h"
#include "platform/port/PlatformServices.h"

namespace testing_support {

using namespace platform;

RecordingServices::RecordingServices() {
    Platform::install({.audio = &audio,
                       .messageBox = &alerts,
                       .host = &host,
                       .analytics = &analytics,
                       .leaderboards = &leaderboards,
                       .reviewPrompt = &review,
                       .adMob = &admob,
                       .unityAds = &unity});
}

RecordingServices::~RecordingServices() {
    // This runs before the members are destroyed, so the platform never holds pointers to dead
    // fakes.
    Platform::uninstall();
}

void RecordingServices::observe(const std::function<void(const ServiceCall&)>& observer) {
    for (ObservedService* service : std::initializer_list<ObservedService*>{
             &analytics, &leaderboards, &review, &admob, &unity}) {
        service->setObserver(observer);
    }
}

}  // namespace testing_support
