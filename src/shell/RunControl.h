#pragma once
// What an overlay may ask of the run it covers: to go on after the pause
// screen or the store, to continue after a watched video, and to show the
// coins and booster stock again after they changed. The play layer is the run.

namespace platform {
class Node;
}

class RunControl {
  public:
    // Thaws what the run's pause froze.
    virtual void resumeRun() = 0;
    // The frozen run goes on under a short shield.
    virtual void continueGame() = 0;
    // The HUD's coin balance and booster counters show what the store holds.
    virtual void updateBoosterCounter() = 0;

  protected:
    // Nobody owns a run through this interface.
    ~RunControl() = default;
};

// The run `screen` is, if it is one (null for any other screen, or none).
RunControl* runOf(platform::Node* screen);
