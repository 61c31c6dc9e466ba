// What a long run adds to the memory the game holds: the peak resident size
// (getrusage) of a fresh process that starts the game headless on the
// desktop platform as `kelvara --headless` does, stays a second on the main
// menu, and then lets the autoplay play 36 000 frames (ten minutes of game
// time) from the first frame of the run, through whatever screens its runs
// lead to. The baseline is the peak at the main menu, before the first run.
// The resident size at the end tells a peak that passed from memory kept.

#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <optional>

#include "BenchFolder.h"
#include "FreshProcess.h"
#include "HeadlessGame.h"
#include "app/DesktopPlatform.h"
#include "gameplay/PlayArea.h"
#include "platform/runtime/Director.h"
#include "runner/Autoplay.h"
#include "runner/MenuAutoplay.h"
#include "screens/MainScreen.h"
#include "shell/ScreenLayer.h"

using namespace platform;

namespace {

constexpr int kRunFrames = 36'000;
constexpr int kMenuFrames = 60;
constexpr int kMostFramesBetween = 3'600;
constexpr double kMiB = 1024.0 * 1024.0;

struct MemoryFigures {
    double menuPeakMiB = 0;
    double runPeakMiB = 0;
    double residentAtEndMiB = 0;
    int runsStarted = 0;
};

double peakMiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss * 1024.0 / kMiB;  // ru_maxrss is in KiB
}

double residentMiB() {
    long pages = 0, resident = 0;
    std::FILE* statm = std::fopen("/proc/self/statm", "r");
    if (!statm) return 0;
    if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2) resident = 0;
    std::fclose(statm);
    return resident * static_cast<double>(sysconf(_SC_PAGESIZE)) / kMiB;
}

template <class Arrived>
bool stepUntil(DesktopPlatform& platform, Arrived arrived) {
    for (int frame = 0; frame < kMostFramesBetween && !arrived(); ++frame) platform.stepFrame();
    return arrived();
}

std::optional<MemoryFigures> menuThenLongRun(const BenchFolder& folder) {
    auto platform = startHeadlessGame(headlessOptions(folder));
    if (!platform) return std::nullopt;

    MemoryFigures figures;
    if (!stepUntil(*platform, [] { return runningScreen<MainScreen>() != nullptr; })) {
        return std::nullopt;
    }
    for (int frame = 0; frame < kMenuFrames; ++frame) platform->stepFrame();
    figures.menuPeakMiB = peakMiB();

    // From here the autoplay's hands, as `--autoplay` gives them.
    MenuAutoplay menuHands;
    Autoplay runHands;
    auto step = [&] {
        menuHands.frame();
        runHands.frame();
        platform->stepFrame();
    };
    for (int frame = 0; frame < kMostFramesBetween && !runningScreen<PlayArea>(); ++frame) step();
    const PlayArea* run = nullptr;
    for (int frame = 0; frame < kRunFrames; ++frame) {
        const PlayArea* current = runningScreen<PlayArea>();
        if (current && current != run) ++figures.runsStarted;
        if (current) run = current;
        step();
    }
    if (figures.runsStarted == 0) return std::nullopt;
    figures.runPeakMiB = peakMiB();
    figures.residentAtEndMiB = residentMiB();
    return figures;
}

void BM_PeakMemoryOfTenMinuteRun(benchmark::State& state) {
    for (auto _ : state) {
        BenchFolder folder;
        auto figures = inFreshProcess<MemoryFigures>([&] { return menuThenLongRun(folder); });
        if (!figures) {
            state.SkipWithError("the run did not start or the child failed");
            return;
        }
        state.counters["menu_peak_mib"] = figures->menuPeakMiB;
        state.counters["run_peak_mib"] = figures->runPeakMiB;
        state.counters["resident_at_end_mib"] = figures->residentAtEndMiB;
        state.counters["runs_started"] = figures->runsStarted;
    }
}
BENCHMARK(BM_PeakMemoryOfTenMinuteRun)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
