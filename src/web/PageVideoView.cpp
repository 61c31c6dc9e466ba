/*
 * Polls both simulated networks each frame and calls the page only when what it shows must change,
 * with shownNetwork_ and shownSeconds_ as the memory of the last call. An empty shownNetwork_
 * means that nothing is shown.
 */
#include "web/PageVideoView.h"

#include "platform/services/SimulatedAdMob.h"
#include "platform/services/SimulatedUnityAds.h"
#include "web/PageCalls.h"

using namespace platform;

void PageVideoView::update() {
    AdVideoState state;
    if (admob_.videoState().playing) state = admob_.videoState();
    // Checked second, so this network's state wins if both are playing.
    if (unity_.videoState().playing) state = unity_.videoState();
    if (!state.playing) {
        if (!shownNetwork_.empty()) kelvara_page_hide_video();
        shownNetwork_.clear();
        return;
    }
    // Rounds up to whole seconds: 4.2 left shows 5, and exactly 4 shows 4.
    int seconds = static_cast<int>(state.remainingSeconds + 0.999);
    if (state.network == shownNetwork_ && seconds == shownSeconds_) return;
    shownNetwork_ = state.network;
    shownSeconds_ = seconds;
    kelvara_page_show_video((state.network + " video").c_str(), seconds);
}

void PageVideoView::closeEarly() {
    if (admob_.videoState().playing) admob_.closeEarly();
    if (unity_.videoState().playing) unity_.closeEarly();
}
