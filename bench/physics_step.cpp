// What physics costs the play scene: 200 bodies (160 kinematic boxes, bricks
// and wipers, and 40 dynamic coins) on a scrolling track, in our world (nodes,
// bodies following them before each step, write-back after) against the same
// world written on Chipmunk directly.
//
// Two direct baselines: the ideal one gives every body the track's velocity
// once and lets Chipmunk move it; the hand-written follower re-places every
// body at every step, as anything moved by actions needs. Also: the game's
// frame (one move, two sub-steps), the playfield turning, nothing moving, and
// Chipmunk's default tree against the spatial hash our world uses. The ideal
// is run on both indexes, and our frame is held against the faster.

#include <benchmark/benchmark.h>
#include <chipmunk/chipmunk.h>

#include <cmath>
#include <cstdio>
#include <numbers>
#include <string>
#include <vector>

#include "FastestRun.h"
#include "gameplay/TrackMasks.h"
#include "platform/nodes/Node.h"
#include "platform/nodes/Scene.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/runtime/Director.h"

using namespace platform;

namespace {

constexpr double kStep = 0.00625;
// The track's first speed: 120 units in 0.21 s.
constexpr double kScrollSpeed = 120 / 0.21;
// Back and forth, so that coordinates stay in the range of a run.
constexpr int kStepsPerSweep = 1000;
// The playfield's quickest turn: 360 degrees in 10 s.
constexpr double kTurnDegreesPerSecond = 36;
constexpr Vec2 kPivot{384, 512};

struct Placed {
    Vec2 position;
    Size size;
    bool circle;
};

// Bricks and wipers in three lanes, a row every 120 units, and a coin next
// to every fourth box. As in the game, the masks keep coins and track objects
// from meeting, so the step is all motion and broad phase.
std::vector<Placed> trackLayout() {
    const float lanes[] = {204, 384, 564};
    std::vector<Placed> bodies;
    for (int i = 0; i < 160; ++i) {
        int row = i / 3;
        int lane = i % 3;
        bool wiper = row % 4 == 3;
        Vec2 at{wiper ? 384 : lanes[lane], 200.0f + 120 * row + (wiper ? 30 * lane : 0)};
        if (wiper) at.x += (lane - 1) * 250.0f;
        bodies.push_back({at, wiper ? Size(200, 20) : Size(100, 60), false});
        if (i % 4 == 0) bodies.push_back({{lanes[(lane + 1) % 3], at.y + 60}, {40, 40}, true});
    }
    return bodies;
}

double scrollVelocity(int64_t step) {
    return (step / kStepsPerSweep) % 2 == 0 ? -kScrollSpeed : kScrollSpeed;
}

void measured(benchmark::internal::Benchmark* benchmark) {
    keepFastestOf(benchmark->Unit(benchmark::kMicrosecond)->MinTime(0.1), 15);
}

// ---- our world ----

class OurTrack {
  public:
    OurTrack() {
        Director::reset();
        scene_ = Scene::createWithPhysics();
        world().setAutoStep(false);
        world().setGravity({0, 0});
        auto field = Node::create();
        field->setContentSize({768, 1024});
        field->setAnchorPoint({0.5f, 0.5f});
        field->setPosition(kPivot);
        scene_->addChild(field);
        auto track = Node::create();
        field->addChild(track);
        for (const Placed& placed : trackLayout()) track->addChild(trackObject(placed));
        field_ = field.get();
        track_ = track.get();
        Director::instance().replaceScene(scene_);
        Director::instance().stepFrame();
        if (world().bodies().size() != 200) std::abort();
    }
    ~OurTrack() { Director::reset(); }

    PhysicsWorld& world() { return *scene_->physicsWorld(); }
    void scrollBy(double distance) {
        Vec2 at = track_->position();
        track_->setPosition(at.x, at.y + static_cast<float>(distance));
    }
    void turnTo(double degrees) { field_->setRotation(static_cast<float>(degrees)); }
    void step() { world().step(static_cast<float>(kStep)); }

  private:
    static Ref<Node> trackObject(const Placed& placed) {
        auto node = Node::create();
        node->setContentSize(placed.size);
        node->setAnchorPoint({0.5f, 0.5f});
        node->setPosition(placed.position);
        PhysicsBodyDef body;
        if (placed.circle) {
            body = PhysicsBodyDef::circle(placed.size.width / 2);
            body.material = {.density = 1, .restitution = 1, .friction = 0};
            body.masks = TrackMasks::kCollectable;
            body.moment = PhysicsBodyDef::kInfiniteMoment;
        } else {
            body = PhysicsBodyDef::box(placed.size);
            body.dynamic = false;
            body.masks = TrackMasks::kObstacle;
        }
        body.gravityEnabled = false;
        node->setPhysicsBody(PhysicsBody::create(body));
        return node;
    }

    Ref<Scene> scene_;
    Node* field_ = nullptr;
    Node* track_ = nullptr;
};

void BM_OurFrame(benchmark::State& state) {
    OurTrack track;
    int64_t step = 0;
    for (auto _ : state) {
        track.scrollBy(scrollVelocity(step) * 2 * kStep);
        step += 2;
        track.step();
        track.step();
    }
}
BENCHMARK(BM_OurFrame)->Apply(measured);

void BM_OurScrolling(benchmark::State& state) {
    OurTrack track;
    int64_t step = 0;
    for (auto _ : state) {
        track.scrollBy(scrollVelocity(step++) * kStep);
        track.step();
    }
}
BENCHMARK(BM_OurScrolling)->Apply(measured);

void BM_OurTurning(benchmark::State& state) {
    OurTrack track;
    int64_t step = 0;
    for (auto _ : state) {
        track.scrollBy(scrollVelocity(step++) * kStep);
        track.turnTo(kTurnDegreesPerSecond * kStep * step);
        track.step();
    }
}
BENCHMARK(BM_OurTurning)->Apply(measured);

void BM_OurStill(benchmark::State& state) {
    OurTrack track;
    for (auto _ : state) track.step();
}
BENCHMARK(BM_OurStill)->Apply(measured);

// ---- the same world on Chipmunk directly ----

enum class Index { Tree, Hash };

class DirectTrack {
  public:
    explicit DirectTrack(Index index) : space_(cpSpaceNew()) {
        if (index == Index::Hash)
            cpSpaceUseSpatialHash(space_, PhysicsWorld::kHashCellSize,
                                  PhysicsWorld::kHashCellCount);
        for (const Placed& placed : trackLayout()) add(placed);
    }
    ~DirectTrack() {
        for (Body& b : bodies_) {
            cpSpaceRemoveShape(space_, b.shape);
            cpSpaceRemoveBody(space_, b.body);
            cpShapeFree(b.shape);
            cpBodyFree(b.body);
        }
        cpSpaceFree(space_);
    }

    // The ideal: the whole track gets one velocity, kept until it turns back.
    void scroll(double velocity) {
        for (Body& b : bodies_) cpBodySetVelocity(b.body, cpv(0, velocity));
    }

    // The hand-written follower: kinematic bodies are swept to their place,
    // dynamic ones put there.
    void follow(double trackY, double dt) {
        for (Body& b : bodies_) {
            cpVect target = cpv(b.local.x, b.local.y + trackY);
            if (b.dynamic) {
                cpBodySetPosition(b.body, target);
            } else {
                cpVect from = cpBodyGetPosition(b.body);
                cpBodySetVelocity(b.body, cpvmult(cpvsub(target, from), 1 / dt));
            }
        }
    }

    // The same about the playfield's centre, turned by `degrees` clockwise.
    void followTurning(double trackY, double degrees, double dt) {
        double radians = -degrees * std::numbers::pi / 180;
        double c = std::cos(radians), s = std::sin(radians);
        for (Body& b : bodies_) {
            double x = b.local.x - kPivot.x;
            double y = b.local.y + trackY - kPivot.y;
            cpVect target = cpv(kPivot.x + c * x - s * y, kPivot.y + s * x + c * y);
            if (b.dynamic) {
                cpBodySetPosition(b.body, target);
                cpBodySetAngle(b.body, radians);
            } else {
                cpVect from = cpBodyGetPosition(b.body);
                cpBodySetVelocity(b.body, cpvmult(cpvsub(target, from), 1 / dt));
                cpBodySetAngularVelocity(b.body, (radians - cpBodyGetAngle(b.body)) / dt);
            }
        }
    }

    // Kinematic bodies swept in the last step stand still again.
    void stop() {
        for (Body& b : bodies_) {
            if (!b.dynamic) cpBodySetVelocity(b.body, cpvzero);
        }
    }

    void step() { cpSpaceStep(space_, kStep); }

  private:
    struct Body {
        cpBody* body;
        cpShape* shape;
        Vec2 local;
        bool dynamic;
    };

    // The masks become Chipmunk filters as in our world.
    void add(const Placed& placed) {
        cpBody* body;
        cpShape* shape;
        if (placed.circle) {
            double radius = placed.size.width / 2;
            body = cpSpaceAddBody(space_, cpBodyNew(std::numbers::pi * radius * radius, INFINITY));
            cpBodySetVelocityUpdateFunc(body, [](cpBody* b, cpVect, cpFloat damping, cpFloat dt) {
                cpBodyUpdateVelocity(b, cpvzero, damping, dt);
            });
            shape = cpCircleShapeNew(body, radius, cpvzero);
            cpShapeSetElasticity(shape, 1);
            cpShapeSetFriction(shape, 0);
            cpShapeSetFilter(shape, cpShapeFilterNew(CP_NO_GROUP, 8, 2));
        } else {
            body = cpSpaceAddBody(space_, cpBodyNewKinematic());
            shape = cpBoxShapeNew(body, placed.size.width, placed.size.height, 0);
            cpShapeSetElasticity(shape, 0.5);
            cpShapeSetFriction(shape, 0.5);
            cpShapeSetFilter(shape, cpShapeFilterNew(CP_NO_GROUP, 1, 6));
        }
        cpSpaceAddShape(space_, shape);
        cpBodySetPosition(body, cpv(placed.position.x, placed.position.y));
        bodies_.push_back({body, shape, placed.position, placed.circle});
    }

    cpSpace* space_;
    std::vector<Body> bodies_;
};

void directFrame(benchmark::State& state, Index index) {
    DirectTrack track(index);
    int64_t step = 0;
    for (auto _ : state) {
        if (step % kStepsPerSweep == 0) track.scroll(scrollVelocity(step));
        step += 2;
        track.step();
        track.step();
    }
}
void BM_DirectFrame(benchmark::State& state) {
    directFrame(state, Index::Hash);
}
BENCHMARK(BM_DirectFrame)->Apply(measured);
void BM_DirectFrameTree(benchmark::State& state) {
    directFrame(state, Index::Tree);
}
BENCHMARK(BM_DirectFrameTree)->Apply(measured);

// The game's frame by hand: swept in the first sub-step, still in the second.
void BM_DirectFollowingFrame(benchmark::State& state) {
    DirectTrack track(Index::Hash);
    int64_t step = 0;
    double trackY = 0;
    for (auto _ : state) {
        trackY += scrollVelocity(step) * 2 * kStep;
        step += 2;
        track.follow(trackY, kStep);
        track.step();
        track.stop();
        track.step();
    }
}
BENCHMARK(BM_DirectFollowingFrame)->Apply(measured);

void directScrolling(benchmark::State& state, Index index) {
    DirectTrack track(index);
    int64_t step = 0;
    for (auto _ : state) {
        if (step % kStepsPerSweep == 0) track.scroll(scrollVelocity(step));
        ++step;
        track.step();
    }
}
void BM_DirectScrolling(benchmark::State& state) {
    directScrolling(state, Index::Hash);
}
BENCHMARK(BM_DirectScrolling)->Apply(measured);
void BM_DirectScrollingTree(benchmark::State& state) {
    directScrolling(state, Index::Tree);
}
BENCHMARK(BM_DirectScrollingTree)->Apply(measured);

void directFollowing(benchmark::State& state, Index index) {
    DirectTrack track(index);
    int64_t step = 0;
    double trackY = 0;
    for (auto _ : state) {
        trackY += scrollVelocity(step++) * kStep;
        track.follow(trackY, kStep);
        track.step();
    }
}
void BM_DirectFollowing(benchmark::State& state) {
    directFollowing(state, Index::Hash);
}
BENCHMARK(BM_DirectFollowing)->Apply(measured);
void BM_DirectFollowingTree(benchmark::State& state) {
    directFollowing(state, Index::Tree);
}
BENCHMARK(BM_DirectFollowingTree)->Apply(measured);

void BM_DirectFollowingTurning(benchmark::State& state) {
    DirectTrack track(Index::Hash);
    int64_t step = 0;
    double trackY = 0;
    for (auto _ : state) {
        trackY += scrollVelocity(step++) * kStep;
        track.followTurning(trackY, kTurnDegreesPerSecond * kStep * step, kStep);
        track.step();
    }
}
BENCHMARK(BM_DirectFollowingTurning)->Apply(measured);

void directStill(benchmark::State& state, Index index) {
    DirectTrack track(index);
    for (auto _ : state) track.step();
}
void BM_DirectStill(benchmark::State& state) {
    directStill(state, Index::Hash);
}
BENCHMARK(BM_DirectStill)->Apply(measured);
void BM_DirectStillTree(benchmark::State& state) {
    directStill(state, Index::Tree);
}
BENCHMARK(BM_DirectStillTree)->Apply(measured);

// Against the fastest of the baselines.
void printRatio(const FastestRunReporter& reporter, const char* what, const std::string& ours,
                const std::vector<std::string>& baselines) {
    double oursTime = reporter.fastest(ours);
    if (oursTime <= 0) return;
    const std::string* fastest = nullptr;
    double fastestTime = 0;
    for (const std::string& baseline : baselines) {
        double time = reporter.fastest(baseline);
        if (time <= 0) continue;
        if (!fastest || time < fastestTime) {
            fastest = &baseline;
            fastestTime = time;
        }
    }
    if (!fastest) return;
    std::printf("%-58s %.2fx  (%s / %s)\n", what, oursTime / fastestTime, ours.c_str(),
                fastest->c_str());
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    FastestRunReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\n");
    printRatio(reporter, "game frame, move and two sub-steps (goal at most 1.3x)", "BM_OurFrame",
               {"BM_DirectFrame", "BM_DirectFrameTree"});
    printRatio(reporter, "game frame, against the hand-written follower", "BM_OurFrame",
               {"BM_DirectFollowingFrame"});
    printRatio(reporter, "one step, track moving, against the ideal", "BM_OurScrolling",
               {"BM_DirectScrolling", "BM_DirectScrollingTree"});
    printRatio(reporter, "one step, track moving, against the hand-written follower",
               "BM_OurScrolling", {"BM_DirectFollowing"});
    printRatio(reporter, "one step, track moving and playfield turning", "BM_OurTurning",
               {"BM_DirectFollowingTurning"});
    printRatio(reporter, "one step, nothing moving", "BM_OurStill",
               {"BM_DirectStill", "BM_DirectStillTree"});
    printRatio(reporter, "Chipmunk tree / hash, bodies re-placed every step",
               "BM_DirectFollowingTree", {"BM_DirectFollowing"});
    printRatio(reporter, "Chipmunk tree / hash, bodies moved by velocity alone",
               "BM_DirectScrollingTree", {"BM_DirectScrolling"});
    printRatio(reporter, "Chipmunk tree / hash, the game's frame by velocity alone",
               "BM_DirectFrameTree", {"BM_DirectFrame"});
    benchmark::Shutdown();
    return 0;
}
