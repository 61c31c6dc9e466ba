#include "runner/SoakWatch.h"

#include <algorithm>
#include <cstdio>

#include "gameplay/PlayArea.h"
#include "platform/runtime/Director.h"
#include "platform/runtime/Log.h"
#include "runner/ScreenOnTop.h"

namespace {

// The lines normal play writes: the window size at start-up, a view scale
// the host asks for, the desktop host's note of a shared score, and what a
// Chipmunk built with its debug checks says of itself and of its collision
// solver's slow cases (shapes that meet at awkward angles).
bool isNormalLogLine(const std::string& line) {
    return line.rfind("winSize=", 0) == 0 || line.find(" View Scale") != std::string::npos ||
           line.rfind("share: ", 0) == 0 ||
           line.rfind("physics: Initializing cpSpace - Chipmunk", 0) == 0 ||
           line.rfind("physics: Chipmunk warning: High GJK iterations", 0) == 0 ||
           line.rfind("physics: Chipmunk warning: High EPA iterations", 0) == 0;
}

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kAddressSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kAddressSanitizer = true;
#else
constexpr bool kAddressSanitizer = false;
#endif
#else
constexpr bool kAddressSanitizer = false;
#endif

double mebibytes(double bytes) {
    return bytes / (1 << 20);
}

constexpr size_t kErrorsPrinted = 20;

}  // namespace

SoakWatch::SoakWatch(std::optional<uint64_t> seed) : seed_(seed) {
    platform::setLogSink([this](const std::string& line) { logLine(line); });
}

SoakWatch::~SoakWatch() {
    platform::setLogSink({});
}

void SoakWatch::logLine(const std::string& line) {
    std::fprintf(stderr, "%s\n", line.c_str());
    if (isNormalLogLine(line)) return;
    std::lock_guard lock(logMutex_);
    pendingLogErrors_.push_back("log: " + line);
}

void SoakWatch::error(const std::string& what) {
    std::string line = "frame " + std::to_string(frames_) + " (" + screen_ + "): " + what;
    if (errors_.size() < kErrorsPrinted) std::fprintf(stderr, "soak error: %s\n", line.c_str());
    errors_.push_back(line);
}

void SoakWatch::alert(const std::string& title) {
    ++screens_["alert \"" + title + "\""];
}

void SoakWatch::frame(const std::string& hostView) {
    ++frames_;
    {
        std::vector<std::string> logged;
        {
            std::lock_guard lock(logMutex_);
            logged.swap(pendingLogErrors_);
        }
        for (const std::string& line : logged) error(line);
    }

    const platform::Scene* scene = platform::Director::instance().runningScene();
    bool newScene = scene && scene != scene_;
    if (newScene) {
        scene_ = scene;
        ++sceneChanges_;
    }
    platform::Node* top = screenOnTop();
    std::string screen = !hostView.empty() ? hostView : top ? screenKind(*top) : "";
    if (newScene && runningScreen<PlayArea>()) ++runs_;
    if (screen != screen_ || newScene) {
        screen_ = screen;
        ++screenChanges_;
        if (!screen.empty()) ++screens_[screen];
        checkStore();
    }

    framesOutsideRun_ = screen == "run" ? 0 : framesOutsideRun_ + 1;
    if (framesOutsideRun_ == kMaxFramesOutsideRun) {
        error("no run for " + std::to_string(kMaxFramesOutsideRun) + " frames");
    }
    if (frames_ % kFramesPerMemorySample == 0) memory_.sample(frames_);
}

void SoakWatch::checkStore() {
    // Before the first scene the store may not be seeded yet.
    if (!scene_) return;
    StoreSnapshot now = takeStoreSnapshot();
    for (const std::string& broken : storeViolations(store_ ? &*store_ : nullptr, now)) {
        error("store: " + broken);
    }
    store_ = now;
}

// The growth bound. In the release build the process settles, once every
// screen has been met and its pictures are decoded, near 120 MiB: that
// warm-up fills the first ten minutes (some 8 to 20 MiB, more or less by the
// seed), so growth is measured from the second ten minutes on. What may
// still move after that is the allocator's free lists and SQLite's page
// caches (2 MiB a connection at most). A leak of what one run builds (its
// scene, track objects, bodies: about 1 MiB) in every run shows as tens of
// MiB over the dozens of runs of an hour, and 8 MiB catches it. A soak
// shorter than kShortRun frames has no warm window apart from its last, and
// is not judged.
// Under ASan freed memory sits in quarantine and the shadow grows with it,
// so there the figure is shown but not judged; ASan's leak check at exit
// judges that build instead.
int SoakWatch::report(std::FILE* out) {
    checkStore();
    MemorySampler::Growth growth = memory_.growth(frames_);
    std::string judged = "bound " + std::to_string(kMaxGrowthBytes >> 20) + " MiB";
    if (kAddressSanitizer) {
        judged = "not judged under ASan";
    } else if (frames_ < MemorySampler::kShortRun) {
        judged = "not judged under " + std::to_string(MemorySampler::kShortRun) + " frames";
    } else if (growth.bytes() > kMaxGrowthBytes) {
        error("memory grew by more than the bound");
    }

    if (seed_) {
        std::fprintf(out, "seed: %llu\n", static_cast<unsigned long long>(*seed_));
    } else {
        std::fprintf(out, "seed: none (not repeatable)\n");
    }
    std::fprintf(out, "frames: %llu\n", static_cast<unsigned long long>(frames_));
    std::fprintf(out, "runs: %d\n", runs_);
    std::string kinds;
    for (const auto& [kind, count] : screens_) {
        kinds += (kinds.empty() ? "" : ", ") + kind + " " + std::to_string(count);
    }
    std::fprintf(out, "screens visited: %d screen changes, %d scene changes, %zu kinds: %s\n",
                 screenChanges_, sceneChanges_, screens_.size(), kinds.c_str());
    std::fprintf(out,
                 "videos: AdMob %d watched, %d closed early; UnityAds %d watched, %d skipped\n",
                 adOutcomes_.admobWatched, adOutcomes_.admobClosed, adOutcomes_.unityWatched,
                 adOutcomes_.unitySkipped);
    std::fprintf(out, "errors: %zu\n", errors_.size());
    std::fprintf(out, "peak memory: %.1f MiB max RSS\n",
                 mebibytes(static_cast<double>(memory_.peakBytes())));
    std::fprintf(out,
                 "memory growth: %+.2f MiB (median RSS %.1f MiB in frames %llu-%llu, %.1f MiB in "
                 "the last %llu frames; %s)\n",
                 mebibytes(static_cast<double>(growth.bytes())),
                 mebibytes(static_cast<double>(growth.warmMedianBytes)),
                 static_cast<unsigned long long>(growth.windowFrames),
                 static_cast<unsigned long long>(2 * growth.windowFrames),
                 mebibytes(static_cast<double>(growth.lastMedianBytes)),
                 static_cast<unsigned long long>(growth.windowFrames), judged.c_str());
    for (size_t i = kErrorsPrinted; i < errors_.size() && i < kErrorsPrinted + 5; ++i) {
        std::fprintf(stderr, "soak error: %s\n", errors_[i].c_str());
    }
    return errors_.empty() ? 0 : 1;
}
