/*
 * Builds the global engine state a fuzz target needs to play loaded content, then undoes it on
 * destruction. Each stepped frame draws through BatchChecker, which records a problem as text and
 * lets the frame go on, so the caller has to read problem() after stepping.
 */
#include "EngineStage.h"

#include "platform/files/FileUtils.h"
#include "platform/formats/TextureCache.h"
#include "platform/port/Platform.h"
#include "platform/port/PlatformServices.h"
#include "platform/runtime/Director.h"
#include "platform/runtime/Random.h"

namespace fuzz {

using namespace platform;

void BatchChecker::drawTriangles(const Picture* picture, const std::vector<Vertex>& vertices,
                                 const std::vector<int>& indices) {
    // Later batches are skipped once something is wrong, so the report stays with the first bad
    // one.
    if (!problem_.empty()) return;
    if (indices.size() % 3 != 0) {
        problem_ = std::to_string(indices.size()) + " indices do not make whole triangles";
    }
    for (int index : indices) {
        // With 4 vertices the indices 0 to 3 pass, while -1 and 4 are reported.
        if (index < 0 || static_cast<size_t>(index) >= vertices.size()) {
            problem_ = "index " + std::to_string(index) + " of " + std::to_string(vertices.size()) +
                       " vertices";
            break;
        }
    }
    // A null picture is accepted; one that is given needs a surface and a positive size.
    if (picture && (!picture->surface || picture->width <= 0 || picture->height <= 0)) {
        problem_ = "a picture without pixels: " + picture->path;
    }
}

EngineStage::EngineStage() {
    Director::reset();
    FileUtils::instance().setSearchPaths(
        {KELVARA_SOURCE_DIR "/assets/res", KELVARA_SOURCE_DIR "/assets/bundled"});
    // A fixed seed lets an input that breaks a promise break it again on replay.
    Random::seed(1);
    Director& director = Director::instance();
    director.setFrameSize({768, 1024});
    director.setDesignResolutionSize(768, 1024, ResolutionPolicy::ExactFit);
    Platform::install({.renderer = &renderer_});
    scene_ = Scene::create();
    director.replaceScene(scene_);
    director.stepFrame();
}

EngineStage::~EngineStage() {
    // The director holds the scene and its nodes; dropping it frees them.
    Director::reset();
    Platform::uninstall();
    FileUtils::instance().setSearchPaths({});
}

void EngineStage::stepFrames(int count) {
    for (int i = 0; i < count; ++i) Director::instance().stepFrame();
}

}  // namespace fuzz
