/*
 * Queues the network's callbacks through the listener slot; none of these methods calls the
 * listener directly.
 */
#include "platform/services/ScriptedAdMob.h"

namespace platform {

void ScriptedAdMob::reward(const std::string& currency, double amount) {
    listener().post(
        [currency, amount](AdMobListener& listener) { listener.adMobRewarded(currency, amount); });
}

// Two separate posts: a listener that removes itself during the first does not get the second.
void ScriptedAdMob::dismiss() {
    listener().post([](AdMobListener& listener) { listener.adMobWillDismiss(); });
    listener().post([](AdMobListener& listener) { listener.adMobDidDismiss(); });
}

void ScriptedAdMob::failToLoad(const std::string& error) {
    listener().post([error](AdMobListener& listener) { listener.adMobFailedToLoad(error); });
}

}  // namespace platform
