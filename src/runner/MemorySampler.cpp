/*
 * Collects resident sizes by frame and works out the peak and the growth from them. Both
 * calculations read samples_, so growth means something only when samples fell into both of its
 * windows; an empty window counts as 0 bytes.
 */
#include "runner/MemorySampler.h"

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>

bool MemorySampler::sample(uint64_t frame) {
    std::FILE* statm = std::fopen("/proc/self/statm", "r");
    if (!statm) return false;
    unsigned long long size = 0, resident = 0;
    bool read = std::fscanf(statm, "%llu %llu", &size, &resident) == 2;
    std::fclose(statm);
    if (!read) return false;
    // The second field of statm counts pages: 2560 pages of 4096 bytes are 10485760 bytes.
    add({frame, resident * static_cast<uint64_t>(::sysconf(_SC_PAGESIZE))});
    return true;
}

uint64_t MemorySampler::peakBytes() const {
    uint64_t peak = 0;
    rusage usage{};
    // Linux gives ru_maxrss in KiB.
    if (::getrusage(RUSAGE_SELF, &usage) == 0) peak = static_cast<uint64_t>(usage.ru_maxrss) * 1024;
    for (const Sample& s : samples_) peak = std::max(peak, s.residentBytes);
    return peak;
}

MemorySampler::Growth MemorySampler::growth(uint64_t frames) const {
    Growth result;
    result.windowFrames = frames < kShortRun ? frames / 3 : kWindowFrames;
    auto median = [&](uint64_t from, uint64_t to) -> uint64_t {
        std::vector<uint64_t> inWindow;
        for (const Sample& s : samples_) {
            if (s.frame >= from && s.frame < to) inWindow.push_back(s.residentBytes);
        }
        if (inWindow.empty()) return 0;
        auto middle = inWindow.begin() + static_cast<std::ptrdiff_t>(inWindow.size() / 2);
        std::nth_element(inWindow.begin(), middle, inWindow.end());
        return *middle;
    };
    result.warmMedianBytes = median(result.windowFrames, 2 * result.windowFrames);
    // For 9000 frames the window is 3000: warm covers 3000 to 5999, last 6000 to 9000, the final
    // frame included.
    result.lastMedianBytes = median(frames - result.windowFrames, frames + 1);
    return result;
}
