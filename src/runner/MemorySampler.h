#pragma once
// The process's resident memory over a long run: samples taken at game
// frames, the peak, and the growth once it has warmed up: the median of the
// samples in the window after the first (every screen met and its pictures
// decoded by then) against the median in the last window, so that neither
// the warm-up nor one busy moment counts.

#include <cstdint>
#include <vector>

class MemorySampler {
  public:
    struct Sample {
        uint64_t frame;
        uint64_t residentBytes;
    };
    struct Growth {
        uint64_t windowFrames = 0;
        // The median in frames windowFrames .. 2 * windowFrames.
        uint64_t warmMedianBytes = 0;
        uint64_t lastMedianBytes = 0;
        int64_t bytes() const {
            return static_cast<int64_t>(lastMedianBytes) - static_cast<int64_t>(warmMedianBytes);
        }
    };

    // Ten minutes of game time: the second ten minutes against the last;
    // runs shorter than kShortRun frames compare their second and last thirds.
    static constexpr uint64_t kWindowFrames = 36000;
    static constexpr uint64_t kShortRun = 3 * kWindowFrames;

    // Reads /proc/self/statm now; false where it cannot be read.
    bool sample(uint64_t frame);
    void add(Sample sample) { samples_.push_back(sample); }

    // The highest resident size the process has had: the kernel's mark
    // (getrusage, which also counts moments between samples but may lag a
    // little behind) or the highest sample.
    uint64_t peakBytes() const;
    // Over a run of `frames` frames.
    Growth growth(uint64_t frames) const;
    const std::vector<Sample>& samples() const { return samples_; }

  private:
    std::vector<Sample> samples_;
};
