// The game's own run frames drawn offscreen, by SDL's software renderer
// (what the offscreen target and a window without a GPU drew with before)
// and by the pixman renderer that replaced it: a run on the autoplay, 4 s in
// (the playfield upright) and 13 s in (turned, 3 s after it starts to turn),
// at 768 x 1024 and at 1080 x 1920. Each frame is drawn on one thread, the
// renderers' turns shuffled together; a figure is the median of 15 turns of
// 4 frames each, with the fastest and slowest turn as its spread, in
// milliseconds a frame. The goals: a turned frame at 1080 x 1920 in at most
// 16.7 ms, at 768 x 1024 in at most 8 ms.
//
// The GPU path is measured in a window (window_fps), where its frames are.

#include <benchmark/benchmark.h>

#include <memory>

#include "BenchFolder.h"
#include "HeadlessGame.h"
#include "Shuffled.h"
#include "gameplay/PlayArea.h"
#include "platform/render/OffscreenRenderer.h"
#include "platform/render/SdlOffscreenRenderer.h"
#include "platform/runtime/Director.h"
#include "shell/ScreenLayer.h"

using namespace platform;

namespace {

constexpr int kRepetitions = 15;
constexpr int kFramesATurn = 4;
constexpr int kMostFramesToRun = 1200;

// Plays the autoplay's run until `seconds` into it; false if no run came.
bool playInto(DesktopPlatform& platform, double seconds) {
    for (int frame = 0; !runningScreen<PlayArea>(); ++frame) {
        if (frame > kMostFramesToRun) return false;
        platform.stepFrame();
    }
    for (int frame = 0; frame < static_cast<int>(seconds * 60); ++frame) platform.stepFrame();
    return runningScreen<PlayArea>() != nullptr;
}

void BM_RunFrame(benchmark::State& state) {
    const int width = static_cast<int>(state.range(0));
    const int height = static_cast<int>(state.range(1));
    const double secondsIntoRun = static_cast<double>(state.range(2));
    for (auto _ : state) {
        BenchFolder folder;
        CommandLine options = headlessOptions(folder);
        options.windowWidth = width;
        options.windowHeight = height;
        options.autoplay = true;
        auto platform = startHeadlessGame(options);
        if (!platform || !playInto(*platform, secondsIntoRun)) {
            state.SkipWithError("the autoplay did not reach the run");
            return;
        }
        Scene& scene = *Director::instance().runningScene();
        auto pixman = OffscreenRenderer::create(width, height);
        auto sdl = SdlOffscreenRenderer::create(width, height);
        // Pictures converted and textures made once, outside the timing.
        pixman->drawFrame(scene);
        sdl->drawFrame(scene);
        auto frames = [&scene](Renderer& renderer) {
            return [&scene, &renderer] {
                for (int i = 0; i < kFramesATurn; ++i) renderer.drawFrame(scene);
            };
        };
        auto seconds = timeShuffled({frames(*sdl), frames(*pixman)}, kRepetitions);
        const double msAFrame = 1e3 / kFramesATurn;
        reportSpread(state, "sdl_ms", spreadOf(seconds[0]), msAFrame);
        reportSpread(state, "pixman_ms", spreadOf(seconds[1]), msAFrame);
        state.counters["pixman_hidden_draws"] = static_cast<double>(pixman->hiddenDrawCount());
        std::string error;
        platform->stop(error);
    }
}

BENCHMARK(BM_RunFrame)
    ->Args({768, 1024, 4})
    ->Args({768, 1024, 13})
    ->Args({1080, 1920, 4})
    ->Args({1080, 1920, 13})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
