#include "platform/services/AdVideo.h"

namespace platform {

namespace {
// Sums of 1/60 s steps miss 3.0 by rounding; this much is "at the end".
constexpr double kTolerance = 1e-9;
}  // namespace

void AdVideo::start(const std::string& placement) {
    placement_ = placement;
    playing_ = true;
    remaining_ = kSeconds;
}

bool AdVideo::tick(double seconds) {
    if (!playing_) return false;
    remaining_ -= seconds;
    if (remaining_ > kTolerance) return false;
    remaining_ = 0;
    playing_ = false;
    return true;
}

AdVideoState AdVideo::state() const {
    return {playing_, playing_ ? remaining_ : 0.0, network_, playing_ ? placement_ : ""};
}

}  // namespace platform
