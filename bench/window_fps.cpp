// The game in a real window, as a player runs it, on the display the bench
// is given (./x bench runs this program under Xvfb on two CPUs, where the
// only GL is Mesa's rasteriser on the CPU):
//
// - frames a second and CPU cores used while the autoplay runs, for each way
//   of drawing the window: the pixman software path ("software"), SDL's
//   software renderer ("sdl-software", what a window without a GPU drew with
//   before) and SDL's GL renderer ("gpu"), at 768 x 1024 and 1080 x 1920.
//   The loop is paced at 60 frames a second, so 60 is the most there is.
//   Each measurement is a fresh process: the run reached by stepping frames,
//   then kFramesMeasured frames of the paced loop timed on the wall clock
//   and on the process's CPU clock (every thread: the unpack, GL's own).
//   Turns of every way and size are shuffled together; a figure is the
//   median of kRepetitions turns, with the fastest and slowest as spread.
// - start-up in a window to the main menu's first frame, the cache folder
//   empty (cold) or holding the archive's files (warm), paced as a player
//   sees it: the splash holds the menu back 1.7 s of game time at least, so
//   from the first splash frame to the menu's is 1.7 s with an unpack that
//   costs nothing; the figure is measured from before SDL starts, and from
//   the first splash frame shown.

#include <SDL.h>
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "BenchFolder.h"
#include "FreshProcess.h"
#include "HeadlessGame.h"
#include "Shuffled.h"
#include "app/FrameLoop.h"
#include "gameplay/PlayArea.h"
#include "platform/runtime/Director.h"
#include "screens/MainScreen.h"
#include "shell/ScreenLayer.h"

namespace {

constexpr int kRepetitions = 3;
constexpr int kFramesMeasured = 240;
constexpr int kStartRepetitions = 5;
constexpr int kMostFramesToRun = 1200;
// Into the run, where the playfield has begun to turn.
constexpr int kFramesIntoRun = 11 * 60;

using Clock = std::chrono::steady_clock;

struct WindowFigures {
    double seconds = 0;
    double cpuSeconds = 0;
    int frames = 0;
    // Of a start: from the first splash frame shown to the menu's.
    double splashToMenuSeconds = 0;
};

double cpuSecondsOfProcess() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    auto seconds = [](const timeval& t) { return t.tv_sec + t.tv_usec / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

CommandLine windowOptions(const BenchFolder& folder, const std::string& renderer, int width,
                          int height) {
    CommandLine options = headlessOptions(folder);
    options.headless = false;
    options.renderer = renderer;
    options.windowWidth = width;
    options.windowHeight = height;
    options.ads = "none";
    return options;
}

std::unique_ptr<DesktopPlatform> startInWindow(const CommandLine& options) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return nullptr;
    auto platform = std::make_unique<DesktopPlatform>(options);
    std::string error;
    if (!platform->start(error) || !platform->hasWindow()) return nullptr;
    AppDelegate::applicationDidFinishLaunching();
    platform->routeHostCallbacks();
    return platform;
}

std::optional<WindowFigures> runFrames(const std::string& renderer, int width, int height) {
    BenchFolder folder;
    CommandLine options = windowOptions(folder, renderer, width, height);
    options.autoplay = true;
    auto platform = startInWindow(options);
    if (!platform) return std::nullopt;
    for (int frame = 0; !runningScreen<PlayArea>(); ++frame) {
        if (frame > kMostFramesToRun) return std::nullopt;
        platform->stepFrame();
    }
    for (int frame = 0; frame < kFramesIntoRun; ++frame) platform->stepFrame();
    options.frames = kFramesMeasured;
    FrameLoop loop(*platform, options);
    const volatile std::sig_atomic_t never = 0;
    const double cpuBefore = cpuSecondsOfProcess();
    const auto start = Clock::now();
    loop.run(never);
    WindowFigures figures;
    figures.seconds = std::chrono::duration<double>(Clock::now() - start).count();
    figures.cpuSeconds = cpuSecondsOfProcess() - cpuBefore;
    figures.frames = kFramesMeasured;
    if (!runningScreen<PlayArea>()) return std::nullopt;
    return figures;
}

// From before SDL starts to the first main-menu frame shown, in the paced loop.
std::optional<WindowFigures> startToMenu(const BenchFolder& folder) {
    const auto start = Clock::now();
    CommandLine options = windowOptions(folder, "best", 768, 1024);
    auto platform = startInWindow(options);
    if (!platform) return std::nullopt;
    options.frames = kMostFramesToRun;
    FrameLoop loop(*platform, options);
    volatile std::sig_atomic_t arrived = 0;
    WindowFigures figures;
    Clock::time_point firstFrame;
    loop.run(arrived, [&] {
        if (++figures.frames == 1) firstFrame = Clock::now();
        if (runningScreen<MainScreen>()) arrived = 1;
    });
    if (!arrived) return std::nullopt;
    figures.seconds = std::chrono::duration<double>(Clock::now() - start).count();
    figures.splashToMenuSeconds = std::chrono::duration<double>(Clock::now() - firstFrame).count();
    return figures;
}

struct Way {
    const char* renderer;
    int width, height;
};

const Way kWays[] = {
    {"software", 768, 1024},      {"software", 1080, 1920}, {"sdl-software", 768, 1024},
    {"sdl-software", 1080, 1920}, {"gpu", 768, 1024},       {"gpu", 1080, 1920},
};

std::string wayName(const Way& way) {
    return std::string(way.renderer) + "_" + std::to_string(way.width) + "x" +
           std::to_string(way.height);
}

void BM_WindowFrames(benchmark::State& state) {
    if (!std::getenv("DISPLAY")) {
        state.SkipWithError("no display: run it under xvfb-run (./x bench does)");
        return;
    }
    for (auto _ : state) {
        const size_t ways = std::size(kWays);
        std::vector<size_t> turns;
        for (size_t w = 0; w < ways; ++w) turns.insert(turns.end(), kRepetitions, w);
        std::shuffle(turns.begin(), turns.end(), std::mt19937(20261226));
        std::vector<std::vector<double>> fps(ways), cores(ways);
        for (size_t w : turns) {
            const Way& way = kWays[w];
            auto figures = inFreshProcess<WindowFigures>(
                [&] { return runFrames(way.renderer, way.width, way.height); });
            if (!figures) {
                state.SkipWithError(("no window frames: " + wayName(way)).c_str());
                return;
            }
            fps[w].push_back(figures->frames / figures->seconds);
            cores[w].push_back(figures->cpuSeconds / figures->seconds);
        }
        for (size_t w = 0; w < ways; ++w) {
            reportSpread(state, wayName(kWays[w]) + "_fps", spreadOf(fps[w]));
            reportSpread(state, wayName(kWays[w]) + "_cores", spreadOf(cores[w]));
        }
    }
}

// Cold: an empty cache folder. Warm: a folder a start before filled.
void BM_WindowStartToMainMenu(benchmark::State& state) {
    if (!std::getenv("DISPLAY")) {
        state.SkipWithError("no display: run it under xvfb-run (./x bench does)");
        return;
    }
    for (auto _ : state) {
        std::vector<int> turns;
        for (int warm : {0, 1}) turns.insert(turns.end(), kStartRepetitions, warm);
        std::shuffle(turns.begin(), turns.end(), std::mt19937(20261226));
        std::vector<std::vector<double>> seconds(2), splashToMenu(2);
        for (int warm : turns) {
            BenchFolder folder;
            if (warm && !inFreshProcess<WindowFigures>([&] { return startToMenu(folder); })) {
                state.SkipWithError("the start that fills the cache failed");
                return;
            }
            auto figures = inFreshProcess<WindowFigures>([&] { return startToMenu(folder); });
            if (!figures) {
                state.SkipWithError("a start did not reach the menu");
                return;
            }
            seconds[static_cast<size_t>(warm)].push_back(figures->seconds);
            splashToMenu[static_cast<size_t>(warm)].push_back(figures->splashToMenuSeconds);
        }
        reportSpread(state, "cold_ms", spreadOf(seconds[0]), 1e3);
        reportSpread(state, "warm_ms", spreadOf(seconds[1]), 1e3);
        reportSpread(state, "cold_splash_to_menu_ms", spreadOf(splashToMenu[0]), 1e3);
        reportSpread(state, "warm_splash_to_menu_ms", spreadOf(splashToMenu[1]), 1e3);
    }
}

BENCHMARK(BM_WindowFrames)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_WindowStartToMainMenu)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
