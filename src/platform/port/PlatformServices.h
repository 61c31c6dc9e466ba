#pragma once
// Everything a platform provides, as one record. A port fills in the backends
// it has and installs the record with `Platform::install`; a member it leaves
// null is served by the null backend (NullPlatform.cpp lists them all).
//
// The record borrows: the port owns every backend it names and keeps each
// one alive until `Platform::uninstall`, or the next install, has returned.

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

struct PlatformServices {
    AudioEngine* audio = nullptr;
    Renderer* renderer = nullptr;
    MessageBox* messageBox = nullptr;
    HostActivity* host = nullptr;
    Analytics* analytics = nullptr;
    Leaderboards* leaderboards = nullptr;
    ReviewPrompt* reviewPrompt = nullptr;
    AdMobRewarded* adMob = nullptr;
    UnityAdsRewarded* unityAds = nullptr;
    BackgroundWorker* worker = nullptr;
};

}  // namespace platform
