// What a run costs a frame: 36 000 frames (ten minutes of game time) played
// by the autoplay on the real assets, hits, continue offers, game overs and
// new runs included (the menu autoplay answers the screens between runs),
// every frame timed on its own. The frame ends with a renderer that walks
// the whole tree in draw order and hands every node's quads to primitives
// that keep nothing, so the walk is paid and the rasterising is not (the
// render bench measures that). The measure is the frame budget of 1/60 s:
// the mean, 99th-percentile and worst frame as fractions of it, and the
// same for the frames that lay out a new segment (a stage advance); the
// frames of the run are those with the play layer on top, the others (the
// offer, game over, the reward popup and its collect, putting each up)
// are summed up apart. The autoplay's own thinking is not counted.
//
// As the stages go by each new segment is laid further ahead of the
// character, so more segments are alive at once and the frames grow
// dearer; the report splits the run into its first and last minute too.

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <numeric>
#include <vector>

#include "gameplay/PlayArea.h"
#include "platform/files/FileUtils.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/port/Platform.h"
#include "platform/port/PlatformServices.h"
#include "platform/render/Renderer.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Director.h"
#include "platform/runtime/Random.h"
#include "platform/storage/UserDefault.h"
#include "runner/Autoplay.h"
#include "runner/MenuAutoplay.h"
#include "runner/ScreenOnTop.h"
#include "screens/GameOver.h"
#include "screens/WatchVideo.h"
#include "shell/Globals.h"
#include "shell/NativeInterface.h"

using namespace platform;

namespace {

constexpr int kFrames = 36'000;
constexpr int kMinute = 3'600;
constexpr double kBudgetSeconds = 1.0 / 60;
// The autoplay dodges everything; every so often it looks away for a few
// seconds, as a player does, so that hits, continue offers, game overs and
// new runs come too.
constexpr int kLookAwayEvery = 5'400;
constexpr int kLookAwayFor = 600;

struct Summary {
    double mean = 0, p99 = 0, worst = 0;
};

Summary summarise(std::vector<double> seconds) {
    Summary s;
    if (seconds.empty()) return s;
    s.mean = std::accumulate(seconds.begin(), seconds.end(), 0.0) / seconds.size();
    std::sort(seconds.begin(), seconds.end());
    s.p99 = seconds[std::min(seconds.size() - 1, seconds.size() * 99 / 100)];
    s.worst = seconds.back();
    return s;
}

void report(benchmark::State& state, const char* name, const Summary& s) {
    std::string prefix(name);
    state.counters[prefix + "_mean"] = s.mean / kBudgetSeconds;
    state.counters[prefix + "_p99"] = s.p99 / kBudgetSeconds;
    state.counters[prefix + "_worst"] = s.worst / kBudgetSeconds;
}

// Renderer's own walk of the tree; the primitives count and keep nothing.
class WalkingRenderer final : public Renderer {
  public:
    void drawTriangles(const Picture*, const std::vector<Vertex>& vertices,
                       const std::vector<int>&) override {
        vertices_ += vertices.size();
    }
    void pushClip(Rect) override {}
    void popClip() override {}
    size_t vertices() const { return vertices_; }

  protected:
    void beginFrame() override {}
    void endFrame() override {}

  private:
    size_t vertices_ = 0;
};

void BM_AutoplayRunOfTenMinutes(benchmark::State& state) {
    std::filesystem::path source = std::filesystem::path(__FILE__).parent_path().parent_path();
    FileUtils::instance().setSearchPaths(
        {(source / "assets/res").string(), (source / "assets/bundled").string()});
    std::filesystem::path store = std::filesystem::temp_directory_path() /
                                  ("kelvara-bench-run-" + std::to_string(::getpid()) + ".sqlite");
    for (auto _ : state) {
        state.PauseTiming();
        Director::reset();
        Director& director = Director::instance();
        director.setFrameSize({768, 1024});
        director.setDesignResolutionSize(768, 1024, ResolutionPolicy::ExactFit);
        std::filesystem::remove(store);
        UserDefault::instance().open(store.string());
        resetGlobals();
        NativeInterface::seedFirstRun();
        Clock::fix(1'700'000'000);
        Random::seed(1);
        WalkingRenderer walking;
        Platform::install({.renderer = &walking});
        director.replaceScene(PlayArea::createScene());
        Autoplay autoplay;
        MenuAutoplay menus;
        int gameOvers = 0, continueOffers = 0;
        const Node* lastTop = nullptr;

        std::vector<double> all, segments;
        // The run's own frames: the same play layer on top before and after.
        std::vector<bool> inRun;
        all.reserve(kFrames);
        int hits = 0;
        size_t bodies = 0;
        int stage = 0;
        bool wasHit = false;
        for (int frame = 0; frame < kFrames; ++frame) {
            if (frame % kLookAwayEvery >= kLookAwayFor) autoplay.frame();
            menus.frame();
            PlayArea* before = runningScreen<PlayArea>();
            int stageBefore = before ? before->stage : -1;
            auto start = std::chrono::steady_clock::now();
            director.stepFrame();
            double took =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            all.push_back(took);
            const Node* top = screenOnTop();
            const bool newScreen = top != lastTop;
            inRun.push_back(!newScreen && top && top == before);
            if (newScreen && dynamic_cast<const GameOver*>(top)) ++gameOvers;
            if (newScreen && dynamic_cast<const WatchVideo*>(top)) ++continueOffers;
            lastTop = top;
            PlayArea* after = runningScreen<PlayArea>();
            if (!after) continue;
            if (after == before && after->stage != stageBefore) segments.push_back(took);
            if (after->isHit && !wasHit) ++hits;
            wasHit = after->isHit;
            stage = after->stage;
            bodies = after->physicsWorld->bodies().size();
        }
        state.ResumeTiming();

        std::vector<double> runFrames, otherFrames;
        for (size_t i = 0; i < all.size(); ++i)
            (inRun[i] ? runFrames : otherFrames).push_back(all[i]);
        report(state, "frame", summarise(runFrames));
        report(state, "other_screen_frame", summarise(otherFrames));
        report(state, "first_minute", summarise({all.begin(), all.begin() + kMinute}));
        report(state, "last_minute", summarise({all.end() - kMinute, all.end()}));
        report(state, "segment_frame", summarise(segments));
        state.counters["stage_reached"] = stage;
        state.counters["hits"] = hits;
        state.counters["continue_offers"] = continueOffers;
        state.counters["game_overs"] = gameOvers;
        state.counters["vertices_a_frame"] = static_cast<double>(walking.vertices()) / kFrames;
        state.counters["bodies_at_end"] = static_cast<double>(bodies);
        Director::reset();
        Platform::uninstall();
        UserDefault::instance().close();
        std::filesystem::remove(store);
    }
}
BENCHMARK(BM_AutoplayRunOfTenMinutes)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
