/*
 * Each test starts from a reset director, an empty texture cache and a picture folder of its own,
 * and leaves the shared singletons reset for the next. Touch helpers only queue events on the
 * director, so a test has to step a frame before it can see their effect. Pictures are written to
 * the folder that SetUp made the sole search path, which lets sprites find them by bare file name.
 */
#include "support/HeadlessTest.h"

#include <SDL.h>
#include <SDL_image.h>

#include <unistd.h>

#include <filesystem>

#include "platform/files/FileUtils.h"
#include "platform/formats/TextureCache.h"

namespace testing_support {

using namespace platform;

void HeadlessTest::SetUp() {
    Director::reset();
    // The cache outlives a test, so a picture of the same name from an earlier one must not be
    // served here.
    TextureCache::instance().clear();
    setWindow(768, 1024);
    auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    pictureFolder_ = (std::filesystem::temp_directory_path() /
                      ("kelvara-test-" + std::to_string(::getpid()) + "-" +
                       std::string(info->test_suite_name()) + "-" + info->name()))
                         .string();
    std::filesystem::create_directories(pictureFolder_);
    FileUtils::instance().setSearchPaths({pictureFolder_});
}

void HeadlessTest::TearDown() {
    Director::reset();
    TextureCache::instance().clear();
    FileUtils::instance().setSearchPaths({});
    // With an error code the removal reports failure without throwing, so a leftover file cannot
    // fail a test that has passed.
    std::error_code error;
    std::filesystem::remove_all(pictureFolder_, error);
}

void HeadlessTest::setWindow(float width, float height, ResolutionPolicy policy, Size design) {
    Director& director = Director::instance();
    director.setFrameSize({width, height});
    director.setDesignResolutionSize(design.width, design.height, policy);
}

Scene* HeadlessTest::startScene() {
    auto scene = Scene::create();
    Director::instance().replaceScene(scene);
    stepFrames(1);
    // The pointer is borrowed: the director keeps the scene alive, so it must not be used once
    // another scene replaces it or the director is reset.
    return scene.get();
}

void HeadlessTest::stepFrames(int count) {
    for (int i = 0; i < count; ++i) Director::instance().stepFrame();
}

void HeadlessTest::touchDown(Vec2 designPoint, int id) {
    Director& director = Director::instance();
    director.queueTouch(TouchPhase::Began, id, director.convertToUI(designPoint));
}

void HeadlessTest::touchMove(Vec2 designPoint, int id) {
    Director& director = Director::instance();
    director.queueTouch(TouchPhase::Moved, id, director.convertToUI(designPoint));
}

void HeadlessTest::touchUp(Vec2 designPoint, int id) {
    Director& director = Director::instance();
    director.queueTouch(TouchPhase::Ended, id, director.convertToUI(designPoint));
}

void HeadlessTest::touchCancel(Vec2 designPoint, int id) {
    Director& director = Director::instance();
    director.queueTouch(TouchPhase::Cancelled, id, director.convertToUI(designPoint));
}

void HeadlessTest::tap(Vec2 designPoint, int id) {
    touchDown(designPoint, id);
    stepFrames(1);
    // The frame stepped in between keeps the two phases apart, so nodes get to run while the
    // finger is down.
    touchUp(designPoint, id);
    stepFrames(1);
}

std::string HeadlessTest::makePicture(const std::string& name, int width, int height) {
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, 200, 80, 40, 255));
    std::string path = pictureFolder_ + "/" + name;
    IMG_SavePNG(surface, path.c_str());
    SDL_FreeSurface(surface);
    return name;
}

}  // namespace testing_support
