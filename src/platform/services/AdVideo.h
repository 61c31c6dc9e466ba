#pragma once
// The pretend video of a simulated ad network: a countdown of game time
// that the desktop overlay draws over the game while it plays. It runs only
// when ticked, once per stepped frame, so a headless scripted run sees it
// end at the same frame every time.

#include <string>

namespace platform {

struct AdVideoState {
    bool playing = false;
    double remainingSeconds = 0;
    std::string network;  // "AdMob" or "UnityAds"
    std::string placement;
};

class AdVideo {
  public:
    static constexpr double kSeconds = 3.0;

    explicit AdVideo(std::string network) : network_(std::move(network)) {}

    void start(const std::string& placement);
    void stop() { playing_ = false; }
    // True in the tick that plays the video to its end.
    bool tick(double seconds);

    bool playing() const { return playing_; }
    const std::string& placement() const { return placement_; }
    AdVideoState state() const;

  private:
    std::string network_;
    std::string placement_;
    bool playing_ = false;
    double remaining_ = 0;
};

}  // namespace platform
