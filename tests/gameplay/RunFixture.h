#pragma once
// Real runs on the headless director: the game's assets, a fresh store on a
// temporary file seeded as on a first start, recording audio and analytics,
// a fixed clock and fixed seeds. Helpers stage objects on the track at a
// chosen distance from the character and tap what a player taps.

#include <string>
#include <vector>

#include "gameplay/PlayArea.h"
#include "gameplay/WallBall.h"
#include "platform/audio/RecordingAudio.h"
#include "platform/services/RecordingAnalytics.h"
#include "support/HeadlessTest.h"
#include "support/TemporaryStore.h"

class RunTest : public testing_support::HeadlessTest {
  protected:
    static constexpr double kClockStart = 1'700'000'000;
    static constexpr uint64_t kSeed = 7;
    static constexpr float kLaneX[3] = {204, 384, 564};

    void SetUp() override;
    void TearDown() override;

    // A new run, to become the running scene in the next frame.
    PlayArea& buildRun();
    // A new run made the running scene: one frame is stepped, which is also
    // the run's first update.
    PlayArea& startRun();
    PlayArea& run() const { return *run_; }

    // Removes every track object and base, leaving the lane tiles.
    void clearTrack();
    // Takes the bricks and wipers off the track, and steps frames that way,
    // so that a long run never ends.
    void removeHazards();
    void stepSafely(int frames);
    // Steps safely until the stage has advanced once more.
    void stepToNextStage();
    // A track object whose centre is `above` units over the character's
    // centre right now (playfield coordinates), at segment-local x.
    WallBall* placeAhead(const char* picture, int kind, float x, float above);
    float aboveCharacter(const platform::Node& object) const;

    // Taps of a player: the left or right lane zone, a HUD button (booster
    // 1..4, or 5 for pause).
    void tapLane(int direction);
    void tapButton(int tag);
    // Lane changes until the character stands in `lane`, moves completed.
    void goToLane(int lane);
    // Steps frames until `done` holds; false if it never did within `limit`.
    template <class Condition>
    bool stepUntil(Condition done, int limit) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            stepFrames(1);
        }
        return done();
    }

    // The screen the run has put over itself (tag 5000), if any, and what it is.
    enum class Shown { ContinueOffer, GameOver, Pause, Store };
    platform::Node* overlay() const;
    bool overlayShows(Shown screen) const;
    // What a player does to go on: takes the continue offer, or resumes from
    // the pause screen or the store; the run runs again when they return.
    void takeContinueOffer();
    void resumeFromOverlay();
    // Files of the effects played since the last `clearSounds`.
    std::vector<std::string> effects() const;
    int timesPlayed(const std::string& file) const;
    void clearSounds() { audio_.clearCalls(); }
    std::vector<platform::AudioCall> audioCalls() const { return audio_.calls(); }
    std::vector<std::string> analyticsScreens() const;

  private:
    testing_support::TemporaryStore temporaryStore_{"kelvara-run"};
    platform::RecordingAudio audio_;
    platform::RecordingAnalytics analytics_;
    PlayArea* run_ = nullptr;
};
