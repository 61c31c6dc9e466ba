#pragma once
// The ranges of the numbers a run is given from outside (the command line,
// a script, a recording), one set for all three, so that a recording or a
// script can say nothing the command line would refuse.

#include <cmath>
#include <cstdint>

namespace InputBounds {

constexpr int kMaxWindowSide = 16384;
constexpr double kMaxZoom = 8;
// A vertical scale the host may ask for: above 0, at most 8.
constexpr double kMaxScaleRatio = 8;
// Seconds since the epoch, up to the last second of the year 9999.
constexpr double kMaxClock = 253402300799.0;
// About 580 years of frames.
constexpr uint64_t kMaxFrame = uint64_t{1} << 40;
// A recording of an hour's play takes a few MiB.
constexpr uint64_t kMaxRecordingBytes = uint64_t{64} << 20;

inline bool isWindowSide(long long side) {
    return side > 0 && side <= kMaxWindowSide;
}
inline bool isZoom(double zoom) {
    return std::isfinite(zoom) && zoom > 0 && zoom <= kMaxZoom;
}
inline bool isScaleRatio(double ratio) {
    return std::isfinite(ratio) && ratio > 0 && ratio <= kMaxScaleRatio;
}
inline bool isClock(double seconds) {
    return std::isfinite(seconds) && seconds >= 0 && seconds <= kMaxClock;
}
inline bool isFrame(uint64_t frame) {
    return frame <= kMaxFrame;
}

}  // namespace InputBounds
