#pragma once
// The platform this process runs on, as the engine and the game reach it:
// each seam of the installed PlatformServices record, or its null backend
// where the port named none. Until a record is installed every seam is the
// null one, which is what a headless run without a platform gets.
//
// Install and uninstall on the frame-loop thread while no host work runs; a
// seam may be reached from whichever threads its own header allows.

namespace platform {

class AdMobRewarded;
class Analytics;
class AudioEngine;
class BackgroundWorker;
class HostActivity;
class Leaderboards;
class MessageBox;
class Renderer;
class ReviewPrompt;
class UnityAdsRewarded;
struct PlatformServices;

class Platform {
  public:
    Platform() = delete;

    // Replaces the whole record installed before, members left null
    // included. Nothing is owned (see PlatformServices).
    static void install(const PlatformServices& services);
    // Every seam goes back to its null backend.
    static void uninstall();

    static AudioEngine& audio();
    static Renderer& renderer();
    static MessageBox& messageBox();
    static HostActivity& host();
    static Analytics& analytics();
    static Leaderboards& leaderboards();
    static ReviewPrompt& reviewPrompt();
    static AdMobRewarded& adMob();
    static UnityAdsRewarded& unityAds();
    static BackgroundWorker& worker();
};

}  // namespace platform
