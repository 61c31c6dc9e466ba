#include "app/FramePacer.h"

namespace {

constexpr uint64_t kFramesPerSecond = 60;

}  // namespace

FramePacer::FramePacer(uint64_t start, uint64_t ticksPerSecond)
    : base_(start), ticksPerSecond_(ticksPerSecond) {}

uint64_t FramePacer::deadline(uint64_t frames) const {
    return base_ + frames * ticksPerSecond_ / kFramesPerSecond;
}

uint64_t FramePacer::waitAfterFrame(uint64_t now) {
    ++frames_;
    if (now < deadline(frames_)) return deadline(frames_) - now;
    if (now >= deadline(frames_ + 1)) {
        // A whole frame or more behind: that time is lost, not made up.
        base_ = now;
        frames_ = 0;
    }
    return 0;
}
