#pragma once
// Everything the game runs on when it runs on this computer: the store in
// the data folder and the desktop's PlatformServices record (host, worker
// thread, services, sound, alerts, renderer), installed from start() for the
// life of this object, which owns every backend in it. Scripted runs (and
// headless runs) get the recording and scripted backends so that the same
// script gives the same run.

#include <functional>
#include <memory>
#include <string>

#include "app/CommandLine.h"
#include "app/HostOverlay.h"
#include "platform/host/FolderLock.h"
#include "platform/host/NativeCallbacks.h"
#include "runner/Autoplay.h"
#include "runner/FlushLog.h"
#include "runner/InputRecording.h"
#include "runner/Journal.h"
#include "runner/MenuAutoplay.h"
#include "runner/Monkey.h"
#include "runner/RunnerHost.h"
#include "runner/VideoNetworks.h"

namespace platform {
class AlertQueue;
class AudioEngine;
class DesktopHost;
class MessageBox;
class OffscreenRenderer;
class GameWindow;
class Analytics;
class Leaderboards;
class ReviewPrompt;
class ThreadWorker;
}  // namespace platform

class DesktopPlatform : public RunnerHost {
  public:
    explicit DesktopPlatform(const CommandLine& options);
    ~DesktopPlatform() override;
    DesktopPlatform(const DesktopPlatform&) = delete;
    DesktopPlatform& operator=(const DesktopPlatform&) = delete;

    // False (with a message) when the data folder is another copy's, or the
    // window or the store cannot be had.
    bool start(std::string& error);
    // Ends the run: waits for host work, takes the scene down, commits and
    // closes the store, then closes the journal, the flush log and the
    // recording. False (with a message) when one of them did not reach its
    // file. The destructor stops too, if this was not called.
    bool stop(std::string& error);

    // What a second copy started on `dataFolder` says, in one line.
    static std::string secondCopyMessage(const std::string& dataFolder);
    // Whether start() refused because another copy holds the data folder.
    bool isSecondCopy() const { return secondCopy_; }

    // After start-up has installed the game's native callbacks: a recording
    // run takes the host's callbacks into the frame loop and writes them
    // down; a replay drops them and gives back the recorded ones instead.
    void routeHostCallbacks();
    bool isReplaying() const { return replay_ != nullptr; }

    // One game frame: host work already started reports first (so its
    // callback lands in the same frame every run), then the frame, then the
    // fixed clock and the simulated videos move on by 1/60 s.
    void stepFrame() override;

    // The current frame as a PNG; headless runs draw it offscreen.
    bool screenshot(const std::string& path) override;

    // The script's answers for the video networks; a recording writes each
    // down in the frame that receives it, among the other inputs.
    void setAds(const std::string& which) override;
    void answerAdMob(const std::string& event) override;
    void finishUnityAd(const std::string& placement, bool completed) override;

    // A click (design coordinates) the host's own views take, if any.
    bool hostClick(platform::Vec2 point) { return overlay_ && overlay_->click(point); }
    // Enter or Escape while the window shows an alert: it closes.
    bool hostDismiss() { return overlay_ && overlay_->dismissAlert(); }
    // The view the host shows over the game now, or "" (see HostOverlay).
    std::string hostView() const { return overlay_ ? overlay_->shownView() : ""; }
    // The monkey of a --monkey run, or null.
    const Monkey* monkey() const { return monkey_.get(); }
    // Told the title of every alert box the game opens (headless runs).
    void setAlertListener(std::function<void(const std::string& title)> listener) {
        alertListener_ = std::move(listener);
    }

    // As given, with what start() settled (the seed of a monkey run).
    const CommandLine& options() const { return options_; }
    Journal& journal() override { return journal_; }
    platform::DesktopHost& host() { return *host_; }
    bool hasWindow() const { return window_ != nullptr; }
    platform::GameWindow* window() const { return window_.get(); }

  private:
    void installJournalObservers();
    void recordInputs();
    // Written down when it is delivered, so that it keeps its place among
    // the inputs of its frame.
    void recordOnDelivery(RecordedInput input);

    void injectReplayedInputs(uint64_t frame);

    bool stopped_ = false;
    bool secondCopy_ = false;
    CommandLine options_;
    // Outlives every other member: the store closes before the lock goes.
    platform::FolderLock dataFolderLock_;
    Journal journal_;
    std::unique_ptr<FlushLog> flushLog_;
    std::unique_ptr<HostOverlay> overlay_;
    std::unique_ptr<Autoplay> autoplay_;
    std::unique_ptr<MenuAutoplay> menuAutoplay_;
    std::unique_ptr<Monkey> monkey_;
    std::function<void(const std::string&)> alertListener_;
    std::unique_ptr<InputRecorder> recorder_;
    std::unique_ptr<InputReplay> replay_;
    // The script answers for the video networks (or, in a replay, the
    // recording does); otherwise they are simulated on game time.
    bool scriptedNetworks_ = false;
    platform::NativeCallbacks gameCallbacks_;
    std::unique_ptr<platform::ThreadWorker> worker_;
    std::unique_ptr<platform::DesktopHost> host_;
    std::unique_ptr<platform::AudioEngine> audio_;
    std::unique_ptr<platform::MessageBox> messageBox_;
    // The message box when the window draws the alerts itself, or null.
    platform::AlertQueue* windowAlerts_ = nullptr;
    std::unique_ptr<platform::Analytics> analytics_;
    std::unique_ptr<platform::Leaderboards> leaderboards_;
    std::unique_ptr<platform::ReviewPrompt> review_;
    std::unique_ptr<VideoNetworks> networks_;
    std::unique_ptr<platform::GameWindow> window_;
    std::unique_ptr<platform::OffscreenRenderer> offscreen_;
};
