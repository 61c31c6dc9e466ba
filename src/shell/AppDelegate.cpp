/*
 * Starts the game and links host events to the frame loop. Launch installs the host callbacks and
 * services, picks a design space from the window's shape, seeds the store, sets the search paths
 * and only then runs the first scene, which can therefore rely on all of these. Callbacks that
 * show a message or rescale the view are passed to the frame-loop thread.
 */
#include "shell/AppDelegate.h"

#include <cstdio>
#include <thread>

#include "platform/files/FileUtils.h"
#include "platform/host/MessageBox.h"
#include "platform/host/NativeCallbacks.h"
#include "platform/port/Platform.h"
#include "platform/runtime/Director.h"
#include "platform/runtime/Log.h"
#include "shell/Globals.h"
#include "shell/NativeInterface.h"
#include "shell/testSplash.h"

using namespace platform;

namespace {

// Set at launch before the callbacks are installed, since onFrameLoop compares against it.
std::thread::id frameLoopThread;

// Runs `work` on the frame-loop thread: now when already there, else in the
// next frame.
void onFrameLoop(std::function<void()> work) {
    if (std::this_thread::get_id() == frameLoopThread) {
        work();
    } else {
        Director::instance().post(std::move(work));
    }
}

void installNativeCallbacks() {
    NativeCallbacks callbacks;
    callbacks.unzipFinished = [](bool success) {
        if (success) {
            // Written directly on the calling thread, which the atomic flag allows; the failure
            // path shows a message box and so goes through the frame loop.
            zipFlag = 1;
            return;
        }
        onFrameLoop([] {
            Platform::messageBox().show(
                "There is some problem in downloading the Image. Please restart game", "");
        });
    };
    callbacks.viewScaleChanged = [](float ratio) {
        onFrameLoop([ratio] {
            // The ratio is stored first because ScaleView reads it from the global.
            scaleRatio = ratio;
            log("%f View Scale", ratio);
            NativeInterface::ScaleView();
        });
    };
    callbacks.imageDownloaded = [](bool success) {
        if (success) return;
        onFrameLoop([] {
            Platform::messageBox().show(
                "There is some problem in downloading the Image. Please try after some time.", "");
        });
    };
    NativeCallbacks::install(std::move(callbacks));
}

// Exact float comparison is enough here, as whole pixel sizes of this magnitude have exact float
// values.
bool isOneOf(float w, float h, std::initializer_list<std::pair<float, float>> sizes) {
    for (auto [width, height] : sizes) {
        if (w == width && h == height) return true;
    }
    return false;
}

}  // namespace

bool AppDelegate::applicationDidFinishLaunching() {
    frameLoopThread = std::this_thread::get_id();
    installNativeCallbacks();
    NativeInterface::ServicesInit();

    Director& director = Director::instance();
    director.setFrameInterval(1.0 / 60.0);

    Size window = director.frameSize();
    log("winSize=%f,%f", window.width, window.height);
    float w = window.width, h = window.height;
    // A square window takes the portrait branch.
    if (w > h) {
        director.setDesignResolutionSize(1024, 768, ResolutionPolicy::ExactFit);
        // Landscape sets the phone flag only for the listed sizes and leaves I5Height at 0.
        if (isOneOf(
                w, h,
                {{1136, 640}, {568, 320}, {1334, 750}, {2208, 1242}, {1920, 1080}, {2001, 1125}})) {
            isIphone = true;
        }
    } else {
        director.setDesignResolutionSize(768, 1024, ResolutionPolicy::FixedWidth);
        // Portrait works the other way round: every size except these two counts as a phone. A
        // 1080 x 1920 window gets the flag and a shift of 144, a 1536 x 2048 one neither.
        if (!isOneOf(w, h, {{768, 1024}, {1536, 2048}})) {
            isIphone = true;
            I5Height = 144.0f;
        }
    }

    NativeInterface::seedFirstRun();

    // Empty when the host gives no path; the second search path is then "/Resources/".
    std::string cache = NativeInterface::getCashPath();
    char resources[4096];
    std::snprintf(resources, sizeof resources, "%s/Resources/", cache.c_str());
    FileUtils& files = FileUtils::instance();
    files.setSearchPaths({cache, resources, files.writablePath() + "Resources/"});

    director.runWithScene(testSplash::createScene());
    return true;
}

void AppDelegate::applicationDidEnterBackground() {
    Director::instance().pauseFrameLoop();
}

void AppDelegate::applicationWillEnterForeground() {
    Director::instance().resumeFrameLoop();
}
