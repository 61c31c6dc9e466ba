#pragma once
// The bookkeeping of a soak: after every frame it looks at the screen on top
// (and the host's view over it), counts scene changes, screens and runs,
// checks the progress store's promises whenever the screen changes, samples
// the resident memory, and takes every log line the game writes. Errors are
// a broken store promise, a log line that is not one of the few normal play
// writes, and a soak that has not been in a run for too long. At the end it
// reports one line per figure.

#include <cstdint>
#include <cstdio>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "runner/MemorySampler.h"
#include "runner/Monkey.h"
#include "runner/StoreInvariants.h"

class SoakWatch {
  public:
    // A soak that has been out of a run this long is stuck (three minutes:
    // every screen gets its way out pressed after ten seconds).
    static constexpr uint64_t kMaxFramesOutsideRun = 3 * 60 * 60;
    static constexpr uint64_t kFramesPerMemorySample = 60;
    // The release build fails a soak whose memory grows more than this from
    // its second to its last ten minutes: see SoakWatch.cpp.
    static constexpr int64_t kMaxGrowthBytes = 8ll << 20;

    // Takes the log until destroyed.
    explicit SoakWatch(std::optional<uint64_t> seed);
    ~SoakWatch();
    SoakWatch(const SoakWatch&) = delete;
    SoakWatch& operator=(const SoakWatch&) = delete;

    // After each stepped frame, with what the host shows over the game.
    void frame(const std::string& hostView);
    // An alert box the game opened.
    void alert(const std::string& title);
    // Log lines arrive here (also from other threads).
    void logLine(const std::string& line);
    void setAdOutcomes(const Monkey::AdOutcomes& outcomes) { adOutcomes_ = outcomes; }

    // Prints the report; 0 when the soak found nothing wrong, else 1.
    int report(std::FILE* out);

    uint64_t frames() const { return frames_; }
    int runs() const { return runs_; }
    const std::map<std::string, int>& screensMet() const { return screens_; }
    const std::vector<std::string>& errors() const { return errors_; }

  private:
    void error(const std::string& what);
    void checkStore();

    std::optional<uint64_t> seed_;
    uint64_t frames_ = 0;
    const void* scene_ = nullptr;
    std::string screen_;
    int sceneChanges_ = 0;
    int screenChanges_ = 0;
    int runs_ = 0;
    uint64_t framesOutsideRun_ = 0;
    std::map<std::string, int> screens_;
    std::optional<StoreSnapshot> store_;
    std::vector<std::string> errors_;
    std::mutex logMutex_;
    std::vector<std::string> pendingLogErrors_;  // until the next frame takes them
    MemorySampler memory_;
    Monkey::AdOutcomes adOutcomes_;
};
