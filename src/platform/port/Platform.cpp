/*
 * Keeps one installed backend pointer per seam and serves each getter from it, or from the null
 * platform's record where the pointer is null. Installing overwrites all the pointers, and
 * uninstalling installs an empty record, so both take the same path.
 */
#include "platform/port/Platform.h"

#include <atomic>

#include "platform/port/NullPlatform.h"
#include "platform/port/PlatformServices.h"

namespace platform {

namespace {

// One atomic per seam: a host thread that reaches its seam while the frame
// loop installs a record reads either the old backend or the new one.
struct InstalledSeams {
    std::atomic<AudioEngine*> audio;
    std::atomic<Renderer*> renderer;
    std::atomic<MessageBox*> messageBox;
    std::atomic<HostActivity*> host;
    std::atomic<Analytics*> analytics;
    std::atomic<Leaderboards*> leaderboards;
    std::atomic<ReviewPrompt*> reviewPrompt;
    std::atomic<AdMobRewarded*> adMob;
    std::atomic<UnityAdsRewarded*> unityAds;
    std::atomic<BackgroundWorker*> worker;
};

// Static storage starts every pointer at null, so a seam reached before the first install already
// falls back to its null backend.
InstalledSeams installed;

// The pointer is loaded once, and that one copy is both tested and returned: a second load could
// find null if an uninstall came between. The null record is built on the first fallback.
template <typename Seam>
Seam& installedOrNull(const std::atomic<Seam*>& seam, Seam* PlatformServices::*member) {
    Seam* backend = seam.load();
    return backend ? *backend : *(nullPlatform().*member);
}

}  // namespace

// Only the pointers are copied, so the record itself may be a temporary. The stores are separate:
// a thread reading two seams meanwhile may get one backend from the old record and one from the
// new.
void Platform::install(const PlatformServices& services) {
    installed.audio = services.audio;
    installed.renderer = services.renderer;
    installed.messageBox = services.messageBox;
    installed.host = services.host;
    installed.analytics = services.analytics;
    installed.leaderboards = services.leaderboards;
    installed.reviewPrompt = services.reviewPrompt;
    installed.adMob = services.adMob;
    installed.unityAds = services.unityAds;
    installed.worker = services.worker;
}

void Platform::uninstall() {
    install(PlatformServices{});
}

// Like the other getters, this looks the seam up at each call; a reference kept across an install
// still names the old backend.
AudioEngine& Platform::audio() {
    return installedOrNull(installed.audio, &PlatformServices::audio);
}

Renderer& Platform::renderer() {
    return installedOrNull(installed.renderer, &PlatformServices::renderer);
}

MessageBox& Platform::messageBox() {
    return installedOrNull(installed.messageBox, &PlatformServices::messageBox);
}

HostActivity& Platform::host() {
    return installedOrNull(installed.host, &PlatformServices::host);
}

Analytics& Platform::analytics() {
    return installedOrNull(installed.analytics, &PlatformServices::analytics);
}

Leaderboards& Platform::leaderboards() {
    return installedOrNull(installed.leaderboards, &PlatformServices::leaderboards);
}

ReviewPrompt& Platform::reviewPrompt() {
    return installedOrNull(installed.reviewPrompt, &PlatformServices::reviewPrompt);
}

AdMobRewarded& Platform::adMob() {
    return installedOrNull(installed.adMob, &PlatformServices::adMob);
}

UnityAdsRewarded& Platform::unityAds() {
    return installedOrNull(installed.unityAds, &PlatformServices::unityAds);
}

BackgroundWorker& Platform::worker() {
    return installedOrNull(installed.worker, &PlatformServices::worker);
}

}  // namespace platform
