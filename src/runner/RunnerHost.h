#pragma once
// What a scripted run needs of the executable that hosts it: to step one
// game frame, to save the current frame, to choose which video networks
// have a video and to answer as their scripted networks (answers that a
// recording writes down with the other inputs), and the journal of platform
// calls.

#include <string>

class Journal;

class RunnerHost {
  public:
    virtual ~RunnerHost() = default;

    virtual void stepFrame() = 0;
    // The current frame as a PNG; false when it cannot be written.
    virtual bool screenshot(const std::string& path) = 0;
    // Which networks have a video to show (admob, unity, both, none).
    virtual void setAds(const std::string& which) = 0;
    // AdMob's callbacks for "reward", "dismiss" or "fail".
    virtual void answerAdMob(const std::string& event) = 0;
    // Unity's finish of the video of that placement.
    virtual void finishUnityAd(const std::string& placement, bool completed) = 0;
    virtual Journal& journal() = 0;
};
