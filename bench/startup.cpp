// From a fresh process to a picture: the first splash frame, and the main
// menu's first frame with the resource archive unpacked into an empty cache
// folder. Both start the desktop platform as `kelvara --headless` does
// (SDL, the store, the host, the services, the game's start-up), step the
// frames, and draw that one frame offscreen at 768 x 1024 as a window would
// show it. Every start is a child process of its own: nothing is left warm
// from the one before but the system's file cache.
//
// Baselines in the same run, in child processes too: SDL started and the
// splash picture loaded and drawn once into an offscreen frame by hand; and
// the archive unpacked by libzip alone, every entry read and written out,
// nothing checked.
//
// Headless, frames are stepped as fast as they go. In a window they are
// paced at 60 a second, and the splash holds the menu back by 1.7 s of game
// time (it asks for the unpacking 1.5 s in and shows the menu 0.2 s after
// the host reports), so there the menu comes about 1.7 s later than here.

#include <SDL.h>
#include <SDL_image.h>
#include <benchmark/benchmark.h>
#include <zip.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "BenchFolder.h"
#include "FastestRun.h"
#include "FreshProcess.h"
#include "HeadlessGame.h"
#include "platform/render/OffscreenRenderer.h"
#include "platform/runtime/Director.h"
#include "screens/MainScreen.h"
#include "shell/ArchivePassword.h"
#include "shell/ScreenLayer.h"
#include "shell/testSplash.h"

using namespace platform;
namespace fs = std::filesystem;

namespace {

constexpr int kWidth = 768;
constexpr int kHeight = 1024;
constexpr int kMostFramesToMenu = 600;

using Clock = std::chrono::steady_clock;

struct StartFigures {
    double seconds = 0;
    int frames = 0;
};

double secondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// The running scene drawn once, offscreen; null when it cannot be.
std::unique_ptr<OffscreenRenderer> drawOffscreen() {
    Scene* scene = Director::instance().runningScene();
    auto target = OffscreenRenderer::create(kWidth, kHeight);
    if (!scene || !target) return nullptr;
    target->drawFrame(*scene);
    return target;
}

// The game's start, up to `arrived` (checked after every frame), and that
// frame drawn.
template <class Arrived>
std::optional<StartFigures> startGameUntil(const BenchFolder& folder, Arrived arrived) {
    const auto start = Clock::now();
    CommandLine options = headlessOptions(folder);
    options.windowWidth = kWidth;
    options.windowHeight = kHeight;
    auto platform = startHeadlessGame(options);
    if (!platform) return std::nullopt;
    StartFigures figures;
    do {
        platform->stepFrame();
        ++figures.frames;
    } while (!arrived() && figures.frames < kMostFramesToMenu);
    if (!arrived()) return std::nullopt;
    auto drawn = drawOffscreen();
    if (!drawn) return std::nullopt;
    figures.seconds = secondsSince(start);
    return figures;
}

std::optional<StartFigures> splashFrameByHand() {
    const auto start = Clock::now();
    if (SDL_Init(0) != 0) return std::nullopt;
    SDL_Surface* picture =
        IMG_Load((std::string(KELVARA_BUNDLED_RESOURCES) + "splash_screen_android.png").c_str());
    SDL_Surface* frame =
        SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* renderer = frame ? SDL_CreateSoftwareRenderer(frame) : nullptr;
    SDL_Texture* texture =
        renderer && picture ? SDL_CreateTextureFromSurface(renderer, picture) : nullptr;
    if (!texture) return std::nullopt;
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    SDL_RenderCopy(renderer, texture, nullptr, nullptr);
    SDL_RenderFlush(renderer);
    StartFigures figures{secondsSince(start), 1};
    SDL_DestroyTexture(texture);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(frame);
    SDL_FreeSurface(picture);
    return figures;
}

bool copyEntry(zip_t* archive, zip_uint64_t index, const fs::path& target) {
    zip_file_t* entry = zip_fopen_index(archive, index, 0);
    if (!entry) return false;
    std::FILE* out = std::fopen(target.c_str(), "wb");
    std::vector<char> buffer(64 * 1024);
    bool good = out != nullptr;
    for (zip_int64_t count; good && (count = zip_fread(entry, buffer.data(), buffer.size())) > 0;) {
        good = std::fwrite(buffer.data(), 1, static_cast<size_t>(count), out) ==
               static_cast<size_t>(count);
    }
    if (out) good = std::fclose(out) == 0 && good;
    return zip_fclose(entry) == 0 && good;
}

std::optional<StartFigures> bareUnpack(const BenchFolder& folder) {
    const auto start = Clock::now();
    const fs::path root = folder.file("cache");
    int openError = 0;
    zip_t* archive = zip_open(KELVARA_RESOURCE_ARCHIVE, ZIP_RDONLY, &openError);
    if (!archive) return std::nullopt;
    bool good = zip_set_default_password(archive, archivePassword().c_str()) == 0;
    zip_int64_t entries = zip_get_num_entries(archive, 0);
    for (zip_int64_t i = 0; good && i < entries; ++i) {
        std::string name = zip_get_name(archive, static_cast<zip_uint64_t>(i), 0);
        fs::path target = root / name;
        std::error_code error;
        fs::create_directories(name.ends_with('/') ? target : target.parent_path(), error);
        good = !error &&
               (name.ends_with('/') || copyEntry(archive, static_cast<zip_uint64_t>(i), target));
    }
    zip_discard(archive);
    if (!good) return std::nullopt;
    return StartFigures{secondsSince(start), 0};
}

template <class Measure>
void eachStartFresh(benchmark::State& state, Measure measure) {
    int frames = 0;
    for (auto _ : state) {
        BenchFolder folder;
        auto figures = inFreshProcess<StartFigures>([&] { return measure(folder); });
        if (!figures) {
            state.SkipWithError("a start failed");
            return;
        }
        state.SetIterationTime(figures->seconds);
        frames = figures->frames;
    }
    state.counters["frames"] = frames;
}

void BM_StartToSplashFrame(benchmark::State& state) {
    eachStartFresh(state, [](const BenchFolder& folder) {
        return startGameUntil(folder, [] { return runningScreen<testSplash>() != nullptr; });
    });
}

void BM_SdlStartAndSplashFrameByHand(benchmark::State& state) {
    eachStartFresh(state, [](const BenchFolder&) { return splashFrameByHand(); });
}

void BM_StartToMainMenu(benchmark::State& state) {
    eachStartFresh(state, [](const BenchFolder& folder) {
        return startGameUntil(folder, [] { return runningScreen<MainScreen>() != nullptr; });
    });
}

void BM_BareUnpack(benchmark::State& state) {
    eachStartFresh(state, [](const BenchFolder& folder) { return bareUnpack(folder); });
}

// Starts are single: the fastest of several.
void measured(benchmark::internal::Benchmark* benchmark) {
    keepFastestOf(benchmark->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1), 9);
}

BENCHMARK(BM_StartToSplashFrame)->Apply(measured);
BENCHMARK(BM_SdlStartAndSplashFrameByHand)->Apply(measured);
BENCHMARK(BM_StartToMainMenu)->Apply(measured);
BENCHMARK(BM_BareUnpack)->Apply(measured);

}  // namespace

BENCHMARK_MAIN();
