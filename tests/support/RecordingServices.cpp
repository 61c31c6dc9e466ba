#include "support/RecordingServices.h"

namespace testing_support {

using namespace platform;

RecordingServices::RecordingServices() {
    Analytics::setCurrent(&analytics);
    Leaderboards::setCurrent(&leaderboards);
    ReviewPrompt::setCurrent(&review);
    AdMobRewarded::setCurrent(&admob);
    UnityAdsRewarded::setCurrent(&unity);
}

RecordingServices::~RecordingServices() {
    Analytics::setCurrent(nullptr);
    Leaderboards::setCurrent(nullptr);
    ReviewPrompt::setCurrent(nullptr);
    AdMobRewarded::setCurrent(nullptr);
    UnityAdsRewarded::setCurrent(nullptr);
}

void RecordingServices::observe(const std::function<void(const ServiceCall&)>& observer) {
    for (ObservedService* service : std::initializer_list<ObservedService*>{
             &analytics, &leaderboards, &review, &admob, &unity}) {
        service->setObserver(observer);
    }
}

}  // namespace testing_support
