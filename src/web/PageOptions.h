#pragma once
// The page's options, from its address's query (index.html?script=s.txt&seed=7):
//   script=FILE      run that script (served beside the page) instead of taking input
//   seed=N           seed of the engine's random numbers
//   clock=SECONDS    fixed wall clock; it advances 1/60 s per frame
//   ads=admob|unity|both|none   which video networks have a video (both)
//   videos=simulated a script's video networks are the simulated ones of a
//                    player's page (their videos drawn by the page), not its answers
//   window=WxH       the canvas's pixel size (else the viewport's, at its pixel ratio)
//   renderer=best|webgl|software   what draws the canvas: SDL's WebGL renderer,
//                    or the software renderer's frames put into a 2D canvas;
//                    best (the default): WebGL unless it runs on the CPU
//   autoplay         the game plays runs by itself
//   fresh            a store in memory only, empty at every load
//   trace=store,touches   the store's commits / the touches the game gets, on the console
// A bad value stops the page before anything starts, with a message;
// options of other names are not the game's and are ignored.

#include <cstdint>
#include <optional>
#include <string>

enum class CanvasDrawing { Best, WebGl, Software };

struct PageOptions {
    std::string script;
    std::optional<uint64_t> seed;
    std::optional<double> clock;
    std::string ads = "both";
    bool simulatedVideos = false;  // in a scripted run
    CanvasDrawing drawing = CanvasDrawing::Best;
    int windowWidth = 0;  // 0: the viewport's
    int windowHeight = 0;
    bool autoplay = false;
    bool fresh = false;
    bool traceStore = false;
    bool traceTouches = false;
};

struct PageOptionsResult {
    std::optional<PageOptions> options;
    std::string error;
};

// `query` as the page's location.search gives it, with or without its '?'.
PageOptionsResult parsePageOptions(const std::string& query);
