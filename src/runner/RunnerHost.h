#pragma once
// What a scripted run needs of the executable that hosts it: to step one
// game frame, to save the current frame, to choose which video networks
// have a video and to answer as their scripted networks, and the journal of
// platform calls.

#include <string>

class Journal;
namespace platform {
class ScriptedAdMob;
class ScriptedUnityAds;
}  // namespace platform

class RunnerHost {
  public:
    virtual ~RunnerHost() = default;

    virtual void stepFrame() = 0;
    // The current frame as a PNG; false when it cannot be written.
    virtual bool screenshot(const std::string& path) = 0;
    // Which networks have a video to show (admob, unity, both, none).
    virtual void setAds(const std::string& which) = 0;
    virtual platform::ScriptedAdMob* scriptedAdMob() const = 0;
    virtual platform::ScriptedUnityAds* scriptedUnityAds() const = 0;
    virtual Journal& journal() = 0;
};
