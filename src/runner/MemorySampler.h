#pragma once
// The process's resident memory over a long run: samples taken at game
// frames, the peak, and the growth from the start of the run to its end
// (the median of the samples in a window of frames at each end, so that one
// busy moment does not count).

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
        uint64_t firstMedianBytes = 0;
        uint64_t lastMedianBytes = 0;
        int64_t bytes() const {
            return static_cast<int64_t>(lastMedianBytes) - static_cast<int64_t>(firstMedianBytes);
        }
    };

    // Ten minutes of game time at each end; runs shorter than kShortRun
    // frames compare their first and last thirds.
    static constexpr uint64_t kWindowFrames = 36000;
    static constexpr uint64_t kShortRun = 60000;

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
