#pragma once
// The three calls the host makes back into the library: the resource archive
// was unpacked (or not), the host wants the view scaled vertically, an image
// download ended. The game shell installs the handlers at start-up, before
// any host work is started.
//
// Threads: the host calls these from whatever thread it is on (the desktop
// host reports the unpacking from its worker thread). A handler therefore
// must not touch the scene graph itself; it hands its work to the frame-loop
// thread with `Director::post` (or only sets an atomic flag).

#include <functional>

namespace platform {

struct NativeCallbacks {
    std::function<void(bool success)> unzipFinished;
    std::function<void(float ratio)> viewScaleChanged;
    std::function<void(bool success)> imageDownloaded;

    // Replaces all three; an empty handler drops its call with a log line.
    static void install(NativeCallbacks callbacks);
    // The handlers installed now (to wrap them, e.g. for recording).
    static NativeCallbacks installedCallbacks();

    // For the host, from any thread.
    static void notifyUnzipFinished(bool success);
    static void notifyViewScaleChanged(float ratio);
    static void notifyImageDownloaded(bool success);
};

}  // namespace platform
