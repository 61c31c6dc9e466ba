// The browser probe: proves that every library of the browser build links and
// works in wasm. It prints one console line per library, "probe ok NAME: what
// it saw" or "probe FAIL NAME: why", then "probe done: N ok, M failed"; then it
// draws the splash picture and a text on a phone-sized canvas, marks every
// finger on it and prints "probe touch down|move|up ID X Y" (X, Y from 0 to 1).

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <emscripten.h>

#include <cstdio>
#include <map>
#include <string>

#include "LibraryChecks.h"

namespace {

// The page's canvas in CSS pixels; SDL sizes its drawing buffer by the
// device pixel ratio.
constexpr int kWidth = 432;
constexpr int kHeight = 768;

// State shared by setup and the frame callback. The pointers start null, and drawFrame tests
// picture and caption before using them, so a failed load costs only that part of the scene.
struct Probe {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* picture = nullptr;
    SDL_Texture* caption = nullptr;
    // Last known position of each finger on the canvas, as fractions from 0 to 1; handle drops the
    // entry when the finger lifts.
    std::map<SDL_FingerID, SDL_FPoint> fingers;
};

// Adds to the caller's running failure count, from which main derives the final tally.
void report(const std::string& library, const probe::CheckResult& result, int& failures) {
    std::printf("probe %s %s: %s\n", result.ok ? "ok" : "FAIL", library.c_str(),
                result.detail.c_str());
    failures += result.ok ? 0 : 1;
}

// Each step needs the one before it, so the first failure returns at once with SDL's own error
// text.
probe::CheckResult openWindow(Probe& probe) {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_AUDIO | SDL_INIT_EVENTS) != 0) {
        return {false, SDL_GetError()};
    }
    // With high DPI allowed, the drawable can exceed the window: at a pixel ratio of 3, 432x768
    // becomes 1296x2304. Both sizes go into the detail.
    probe.window =
        SDL_CreateWindow("Kelvara web probe", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                         kWidth, kHeight, SDL_WINDOW_ALLOW_HIGHDPI);
    if (probe.window == nullptr) return {false, SDL_GetError()};
    probe.renderer = SDL_CreateRenderer(probe.window, -1, SDL_RENDERER_ACCELERATED);
    if (probe.renderer == nullptr) return {false, SDL_GetError()};
    SDL_RendererInfo info;
    SDL_GetRendererInfo(probe.renderer, &info);
    int drawableWidth = 0, drawableHeight = 0;
    SDL_GetRendererOutputSize(probe.renderer, &drawableWidth, &drawableHeight);
    SDL_version version;
    SDL_GetVersion(&version);
    char detail[200];
    std::snprintf(detail, sizeof detail,
                  "%d.%d.%d, video %s, renderer %s, window %dx%d, drawable %dx%d", version.major,
                  version.minor, version.patch, SDL_GetCurrentVideoDriver(), info.name, kWidth,
                  kHeight, drawableWidth, drawableHeight);
    return {true, detail};
}

// Needs the renderer from openWindow, since textures belong to it.
void loadScene(Probe& probe) {
    std::string folder = probe::kAssetFolder;
    probe.picture = IMG_LoadTexture(probe.renderer, (folder + "splash_screen_android.png").c_str());
    if (TTF_Font* font = TTF_OpenFont((folder + "Arial.ttf").c_str(), 96)) {
        SDL_Surface* text =
            TTF_RenderUTF8_Blended(font, "Kelvara web probe", SDL_Color{255, 255, 255, 255});
        // The texture holds its own copy of the pixels, so the surface and the font can be
        // released right after.
        probe.caption = SDL_CreateTextureFromSurface(probe.renderer, text);
        SDL_FreeSurface(text);
        TTF_CloseFont(font);
    }
}

void handle(Probe& probe, const SDL_Event& event) {
    if (event.type != SDL_FINGERDOWN && event.type != SDL_FINGERUP &&
        event.type != SDL_FINGERMOTION) {
        return;
    }
    const SDL_TouchFingerEvent& finger = event.tfinger;
    if (event.type == SDL_FINGERUP) {
        probe.fingers.erase(finger.fingerId);
    } else {
        // Inserts or overwrites, so a move updates the same entry that the down created.
        probe.fingers[finger.fingerId] = {finger.x, finger.y};
    }
    const char* what = event.type == SDL_FINGERDOWN ? "down"
                       : event.type == SDL_FINGERUP ? "up"
                                                    : "move";
    std::printf("probe touch %s %lld %.4f %.4f\n", what, static_cast<long long>(finger.fingerId),
                finger.x, finger.y);
}

void drawFrame(void* state) {
    Probe& probe = *static_cast<Probe*>(state);
    SDL_Event event;
    while (SDL_PollEvent(&event)) handle(probe, event);

    int width = 0, height = 0;
    // Asked anew each frame in drawable pixels, the unit of all the drawing below.
    SDL_GetRendererOutputSize(probe.renderer, &width, &height);
    SDL_SetRenderDrawColor(probe.renderer, 20, 24, 40, 255);
    SDL_RenderClear(probe.renderer);
    // Null rectangles stretch the whole picture over the whole canvas, ignoring its aspect ratio.
    if (probe.picture != nullptr) SDL_RenderCopy(probe.renderer, probe.picture, nullptr, nullptr);
    if (probe.caption != nullptr) {
        int textWidth = 0, textHeight = 0;
        SDL_QueryTexture(probe.caption, nullptr, nullptr, &textWidth, &textHeight);
        // Fits the caption to 90% of the width, keeping its proportions: on a 1296 wide drawable,
        // an 800 wide text gets scale 1.458 and a left margin of 64.8.
        float scale = 0.9f * width / textWidth;
        SDL_FRect where{0.05f * width, 0.05f * height, scale * textWidth, scale * textHeight};
        SDL_RenderCopyF(probe.renderer, probe.caption, nullptr, &where);
    }
    SDL_SetRenderDrawColor(probe.renderer, 255, 60, 60, 255);
    for (const auto& [id, at] : probe.fingers) {
        float size = 0.1f * width;
        // Turns the fractions into pixels and centres the square on the finger: at 0.5, 0.5 on
        // 1296x2304 the size is 129.6 and the corner 583.2, 1087.2.
        SDL_FRect mark{at.x * width - size / 2, at.y * height - size / 2, size, size};
        SDL_RenderFillRectF(probe.renderer, &mark);
    }
    SDL_RenderPresent(probe.renderer);
}

}  // namespace

int main() {
    // Static because the main loop call unwinds main's stack while drawFrame keeps using this
    // object.
    static Probe probe;
    int failures = 0;
    probe::CheckResult window = openWindow(probe);
    report("sdl2", window, failures);
    // The other checks rely on SDL being initialised, so none runs without it.
    if (!window.ok) {
        std::printf("probe done: 0 ok, 1 failed\n");
        return 1;
    }
    auto checks = probe::libraryChecks();
    for (const auto& check : checks) report(check.library, check.run(), failures);
    // The extra one is the sdl2 check, reported above but not in the list: 10 checks with 2
    // failures give 9 ok.
    std::printf("probe done: %d ok, %d failed\n", static_cast<int>(checks.size()) + 1 - failures,
                failures);
    loadScene(probe);
    // Rate 0 lets the browser's animation frames set the pace; the final 1 simulates an endless
    // loop, so control doesn't return here.
    emscripten_set_main_loop_arg(drawFrame, &probe, 0, 1);
}
