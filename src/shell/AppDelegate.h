#pragma once
// The game's hooks for the engine: start-up once the engine has launched,
// and going to the background and back.

class AppDelegate {
  public:
    // Services, frame interval, design space and device flags, the store's
    // first-run seeding, the resource search paths, then the splash.
    static bool applicationDidFinishLaunching();
    // Stops the frame loop; the music is left alone.
    static void applicationDidEnterBackground();
    static void applicationWillEnterForeground();
};
