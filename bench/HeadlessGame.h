#pragma once
// The game started as `kelvara --headless` starts it: SDL, the desktop
// platform (the store, the host, the services) and the game's start-up, its
// data and cache folders in a bench folder, on a fixed seed and clock.

#include <SDL.h>

#include <memory>
#include <string>

#include "BenchFolder.h"
#include "app/CommandLine.h"
#include "app/DesktopPlatform.h"
#include "shell/AppDelegate.h"

inline CommandLine headlessOptions(const BenchFolder& folder) {
    CommandLine options;
    options.headless = true;
    options.dataDir = folder.file("data");
    options.cacheDir = folder.file("cache");
    options.seed = 1;
    options.clock = 1'700'000'000;
    return options;
}

// Null when SDL or the platform cannot start.
inline std::unique_ptr<DesktopPlatform> startHeadlessGame(const CommandLine& options) {
    if (SDL_Init(0) != 0) return nullptr;
    auto platform = std::make_unique<DesktopPlatform>(options);
    std::string error;
    if (!platform->start(error)) return nullptr;
    AppDelegate::applicationDidFinishLaunching();
    platform->routeHostCallbacks();
    return platform;
}
