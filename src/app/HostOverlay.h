#pragma once
// What the desktop host draws over the game in a window, where a phone's
// host would show its own views: the more-games button, a note when a score
// is shared, the simulated video ads with their countdown and a close
// button, and the game's alerts on top of all. It takes the clicks that land
// on it before the game sees them; a playing video and an alert take every
// click, as a full-screen ad and a dialog would.

#include <memory>
#include <string>

#include "platform/nodes/Label.h"
#include "platform/nodes/LayerColor.h"
#include "runner/AlertView.h"
#include "runner/HostViews.h"

namespace platform {
class AlertQueue;
class DesktopHost;
class SimulatedAdMob;
class SimulatedUnityAds;
}  // namespace platform

class HostOverlay : public HostViews {
  public:
    // Without `alerts` the game's alerts go elsewhere and none is drawn here.
    HostOverlay(platform::DesktopHost& host, platform::SimulatedAdMob* admob,
                platform::SimulatedUnityAds* unity, platform::AlertQueue* alerts = nullptr);

    // After each frame: the simulated networks move on, then the views
    // show what they are now, so the frame that delivers a video's end is
    // drawn without it.
    void afterFrame(double seconds);
    // Brings the views up to date.
    void update(double seconds);
    bool click(platform::Vec2 point) override;
    platform::Vec2 videoCloseButton() const override;
    // Enter or Escape: closes the alert that is up; false when none is.
    bool dismissAlert() { return alertView_ && alertView_->dismiss(); }
    // The view the host shows now ("alert", "AdMob video", "UnityAds
    // video", "share note"), or "" when it shows none but its more-games button.
    std::string shownView() const;

    platform::Node& root() { return *root_; }
    // The alerts' view, when the overlay draws them.
    const AlertView* alertView() const { return alertView_.get(); }

  private:
    platform::Ref<platform::Node> root_;
    platform::DesktopHost& host_;
    platform::SimulatedAdMob* admob_;
    platform::SimulatedUnityAds* unity_;
    std::unique_ptr<AlertView> alertView_;

    platform::LayerColor* video_ = nullptr;
    platform::Label* videoTitle_ = nullptr;
    platform::Label* videoCountdown_ = nullptr;
    platform::LayerColor* closeButton_ = nullptr;
    platform::LayerColor* moreButton_ = nullptr;
    platform::LayerColor* shareNote_ = nullptr;
    platform::Label* shareText_ = nullptr;
    std::string shownShare_;
    double shareLeft_ = 0;
};
