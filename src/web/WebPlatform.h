#pragma once
// Everything the game runs on in the browser: the store in the page's file
// system (kept in IndexedDB), and the browser's PlatformServices record
// (host, sliced worker, sound, the alerts drawn over the game, the canvas
// drawn through
// WebGL or by the software renderer, the stand-in
// services and the simulated videos drawn in the page), installed from
// start() for the life of this object, which owns every backend in it.
// Scripted runs get the recording and scripted backends, as on the desktop,
// so that one script gives one run on both; the option videos=simulated
// gives them a player's video networks instead, their videos in the page.

#include <memory>
#include <string>

#include "platform/base/Geometry.h"
#include "runner/Autoplay.h"
#include "runner/Journal.h"
#include "runner/MenuAutoplay.h"
#include "runner/RunnerHost.h"
#include "web/PageOptions.h"

class AlertView;

namespace platform {
class AlertQueue;
class GameWindow;
class Analytics;
class AudioEngine;
class Leaderboards;
class MessageBox;
class ReviewPrompt;
}  // namespace platform
class PageVideoView;
class SlicedWorker;
class StoreSync;
class VideoNetworks;
class WebHost;

class WebPlatform : public RunnerHost {
  public:
    // Where the page keeps what the game reads and writes.
    static constexpr const char* kStoreFolder = "/data/";  // kept in IndexedDB
    static constexpr const char* kScriptFolder = "/run/";  // a scripted run's own files

    explicit WebPlatform(PageOptions options);
    ~WebPlatform() override;
    WebPlatform(const WebPlatform&) = delete;
    WebPlatform& operator=(const WebPlatform&) = delete;

    // False (with a message) when the canvas or the store cannot be had.
    bool start(std::string& error);

    // One game frame, then the fixed clock and the simulated videos move on
    // by 1/60 s; host work is not waited for (see SlicedWorker).
    void stepFrame() override;
    // After each animation frame: the page's views, and a sync of the store
    // when something was committed.
    void afterFrame();
    // The page hidden is the background (the store flushed and synced at
    // once); shown again, the foreground.
    void pageVisibility(bool hidden);

    bool screenshot(const std::string& path) override;
    void setAds(const std::string& which) override;
    void answerAdMob(const std::string& event) override;
    void finishUnityAd(const std::string& placement, bool completed) override;
    Journal& journal() override { return journal_; }

    // The page's buttons over the game.
    void closeVideo();
    void moreGames();
    // A click or touch beginning at a point of the canvas (view pixels):
    // true when an alert drawn over the game took it.
    bool hostClick(platform::Vec2 viewPoint);
    // Enter or Escape: closes the alert that is up; false when none is.
    bool dismissAlert();

    const PageOptions& options() const { return options_; }
    SlicedWorker& worker() { return *worker_; }

  private:
    bool openStore(std::string& error);
    bool openCanvas(std::string& error);

    PageOptions options_;
    Journal journal_;
    std::unique_ptr<Autoplay> autoplay_;
    std::unique_ptr<MenuAutoplay> menuAutoplay_;
    std::unique_ptr<StoreSync> storeSync_;
    std::unique_ptr<SlicedWorker> worker_;
    std::unique_ptr<WebHost> host_;
    std::unique_ptr<platform::AudioEngine> audio_;
    std::unique_ptr<platform::MessageBox> messageBox_;
    platform::AlertQueue* alerts_ = nullptr;  // the message box of a player's page
    std::unique_ptr<AlertView> alertView_;
    bool moreButtonOnPage_ = false;
    std::unique_ptr<platform::Analytics> analytics_;
    std::unique_ptr<platform::Leaderboards> leaderboards_;
    std::unique_ptr<platform::ReviewPrompt> review_;
    std::unique_ptr<VideoNetworks> networks_;
    std::unique_ptr<PageVideoView> videoView_;
    std::unique_ptr<platform::GameWindow> canvas_;
};
