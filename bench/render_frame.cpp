// One frame of 300 transformed sprites and 20 labels drawn offscreen at
// 768 x 1024: by our renderer (tree walk, transforms, texture lookup,
// batching) against the same quads sent straight to SDL_RenderGeometry, one
// call per quad, with every vertex worked out beforehand. The ratio of the
// two is what the scene graph costs on top of SDL's own drawing.
//
// At full size SDL's software rasteriser takes nearly all of the frame; the
// same scene shrunk to a tenth shows our own work with little to hide it.
// (On this software target ours copies the few upright quads as rectangles,
// which SDL draws quicker than triangles; the direct calls send them all as
// triangles.)

#include <SDL.h>
#include <SDL_image.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "BenchFolder.h"
#include "FastestRun.h"
#include "platform/files/FileUtils.h"
#include "platform/formats/TextureCache.h"
#include "platform/nodes/Label.h"
#include "platform/nodes/Scene.h"
#include "platform/nodes/Sprite.h"
#include "platform/render/OffscreenRenderer.h"
#include "platform/runtime/Director.h"

using namespace platform;

namespace {

constexpr int kWidth = 768;
constexpr int kHeight = 1024;
constexpr int kSprites = 300;
constexpr int kLabels = 20;
constexpr const char* kFontFolder = "/usr/share/fonts/truetype/dejavu";

std::string writePicture(const BenchFolder& folder, const std::string& name, int size,
                         Color4 color) {
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, color.r, color.g, color.b, 200));
    IMG_SavePNG(surface, folder.file(name).c_str());
    SDL_FreeSurface(surface);
    return name;
}

// The scene both contenders draw, built once.
struct Frame {
    BenchFolder folder;  // the pictures; it goes last
    Ref<Scene> scene;
    std::vector<Node*> drawables;  // in draw order

    explicit Frame(float scale) {
        FileUtils::instance().setSearchPaths({folder.path(), kFontFolder});
        Director& director = Director::instance();
        director.setFrameSize({kWidth, kHeight});
        director.setDesignResolutionSize(kWidth, kHeight, ResolutionPolicy::ExactFit);

        const Color4 colors[] = {
            {220, 60, 60, 255}, {60, 200, 90, 255}, {70, 90, 230, 255}, {240, 200, 50, 255}};
        const char* names[] = {"red.png", "green.png", "blue.png", "yellow.png"};
        std::vector<std::string> pictures;
        for (int i = 0; i < 4; ++i) {
            pictures.push_back(writePicture(folder, names[i], 48 + 16 * i, colors[i]));
        }
        scene = Scene::create();
        // Ten groups, each turned and scaled, so that transforms compose.
        for (int g = 0; g < 10; ++g) {
            auto group = Node::create();
            group->setPosition(80 + (g % 5) * 150, 200 + (g / 5) * 500);
            group->setRotation(g * 9.0f);
            group->setScale((0.9f + 0.02f * g) * scale);
            scene->addChild(group);
            for (int i = 0; i < kSprites / 10; ++i) {
                int n = g * (kSprites / 10) + i;
                auto sprite = Sprite::create(pictures[n % 4]);
                sprite->setPosition((i % 6) * 30 - 75, (i / 6) * 60 - 120);
                sprite->setRotation(n * 13.0f);
                sprite->setScale(0.6f + (n % 5) * 0.15f);
                sprite->setSkewX(n % 3 == 0 ? 10.0f : 0.0f);
                sprite->setOpacity(static_cast<uint8_t>(160 + n % 96));
                group->addChild(sprite);
                drawables.push_back(sprite.get());
            }
        }
        for (int i = 0; i < kLabels; ++i) {
            auto label = Label::createWithTTF("Score " + std::to_string(1000 + i * 37),
                                              "DejaVuSans.ttf", 24 + i % 3 * 6);
            label->setPosition(150 + (i % 4) * 160, 60 + (i / 4) * 200);
            label->setRotation(i % 2 ? 8.0f : 0.0f);
            label->setScale(scale);
            label->setColor({253, 157, 4});
            scene->addChild(label, 10);
            drawables.push_back(label.get());
        }
        scene->onEnter();
    }

    ~Frame() {
        scene->onExit();
        scene.reset();
    }
};

// Scenes by size in percent of the full one.
Frame& frame(int64_t percent) {
    // The engine's singletons come first so that they outlive the scenes.
    Director::instance();
    TextureCache::instance();
    static std::map<int64_t, std::unique_ptr<Frame>> frames;
    auto& instance = frames[percent];
    if (!instance) instance = std::make_unique<Frame>(static_cast<float>(percent) / 100.0f);
    return *instance;
}

// What a node draws, ready for SDL: its texture and four pixel vertices.
struct DirectQuad {
    SDL_Texture* texture;
    SDL_Vertex vertices[4];
};

void BM_OurRenderer(benchmark::State& state) {
    auto renderer = OffscreenRenderer::create(kWidth, kHeight);
    Scene& scene = *frame(state.range(0)).scene;
    renderer->drawFrame(scene);  // textures made once, outside the timing
    for (auto _ : state) renderer->drawFrame(scene);
}

void BM_DirectGeometry(benchmark::State& state) {
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    std::map<const Picture*, SDL_Texture*> textures;
    std::vector<DirectQuad> quads;
    for (Node* node : frame(state.range(0)).drawables) {
        const Picture* picture = nullptr;
        if (auto* sprite = dynamic_cast<Sprite*>(node)) picture = sprite->picture();
        if (auto* label = dynamic_cast<Label*>(node)) picture = label->textPicture();
        SDL_Texture*& texture = textures[picture];
        if (!texture) {
            texture = SDL_CreateTextureFromSurface(renderer, picture->surface);
            SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        }
        AffineTransform toWorld = node->nodeToWorldTransform();
        Size size = node->contentSize();
        Color3 tint = node->color();
        SDL_Color color{tint.r, tint.g, tint.b, node->opacity()};
        const Vec2 corners[4] = {
            {0, 0}, {size.width, 0}, {size.width, size.height}, {0, size.height}};
        const SDL_FPoint uv[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
        DirectQuad quad{texture, {}};
        for (int i = 0; i < 4; ++i) {
            Vec2 p = toWorld.apply(corners[i]);
            quad.vertices[i] = {{p.x, kHeight - p.y}, color, uv[i]};
        }
        quads.push_back(quad);
    }
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    for (auto _ : state) {
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        for (const DirectQuad& quad : quads) {
            SDL_RenderGeometry(renderer, quad.texture, quad.vertices, 4, indices, 6);
        }
        SDL_RenderFlush(renderer);
    }
    for (auto& [picture, texture] : textures) SDL_DestroyTexture(texture);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
}

void measured(benchmark::internal::Benchmark* benchmark) {
    keepFastestOf(benchmark->Arg(100)->Arg(10)->Unit(benchmark::kMicrosecond)->MinTime(0.2), 7);
}

BENCHMARK(BM_OurRenderer)->Apply(measured);
BENCHMARK(BM_DirectGeometry)->Apply(measured);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    FastestRunReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (const char* size : {"100", "10"}) {
        double ours = reporter.fastest("BM_OurRenderer", size);
        double direct = reporter.fastest("BM_DirectGeometry", size);
        if (ours <= 0 || direct <= 0) continue;
        std::printf(
            "scene at %s %%: our frame %.0f us, direct %.0f us, overhead %.2fx (goal: <= 1.3x)\n",
            size, ours, direct, ours / direct);
    }
    benchmark::Shutdown();
    return 0;
}
