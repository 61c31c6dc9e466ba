#pragma once
// Plays runs by itself, for demos, soak and benchmark runs. Once a frame it
// looks at the running play scene as a player sees it (where the character
// and the track objects are on the playfield, the lane, the HUD's stock
// labels and timers) and taps what a player would: a lane zone to get out
// of the way of bricks and wipers or to pick up coins, and now and then a
// booster that has stock. While a screen is over the run it keeps its hands
// off; the screens around the run have a player of their own.

#include <array>
#include <cstdint>
#include <optional>

#include "platform/base/Geometry.h"

class PlayArea;

class Autoplay {
  public:
    // Call once before each frame is stepped.
    void frame();

    // Taps made so far, for the curious (tests, logs).
    int laneTaps() const { return laneTaps_; }
    int boosterTaps() const { return boosterTaps_; }

  private:
    struct Threat;

    void tap(platform::Vec2 designPoint);
    void playRun(PlayArea& area);
    // The lane to make for now: the one whose first hit lies farthest ahead,
    // counting the shoves of wipers on the way.
    int chooseLane(PlayArea& area, float scrollPerFrame);
    bool startBooster(PlayArea& area, bool danger);

    std::optional<platform::Vec2> touchDown_;
    PlayArea* watched_ = nullptr;
    float lastTrackY_ = 0;
    float scrollPerFrame_ = 0;
    int framesInRun_ = 0;
    int nextBooster_ = 1;
    int laneTaps_ = 0;
    int boosterTaps_ = 0;
};
