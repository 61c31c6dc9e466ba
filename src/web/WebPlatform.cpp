/*
 * Builds the services for a scripted run or a player's page, installs them for the game, and
 * drives the frames. start() opens the store, then makes the worker, the services and the canvas,
 * and installs them last. After that, stepFrame() advances the game and its clock, and
 * afterFrame() brings the page's views up to date and asks for a store sync. Pointers that a mode
 * does not use stay null, so the methods test them before use. The destructor takes things down in
 * an order that lets late commits still be synced.
 */
#include "web/WebPlatform.h"

#include <emscripten/html5.h>

#include <cmath>
#include <cstdlib>

#include "platform/audio/RecordingAudio.h"
#include "platform/audio/SdlMixerAudio.h"
#include "platform/files/FileUtils.h"
#include "platform/host/AlertQueue.h"
#include "platform/host/RecordingMessageBox.h"
#include "platform/port/Platform.h"
#include "platform/port/PlatformServices.h"
#include "platform/render/SoftwareWindowRenderer.h"
#include "platform/render/WindowChoice.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Director.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Random.h"
#include "platform/services/DesktopReviewPrompt.h"
#include "platform/services/RecordingAnalytics.h"
#include "platform/services/RecordingLeaderboards.h"
#include "platform/services/RecordingReviewPrompt.h"
#include "platform/storage/UserDefault.h"
#include "runner/AlertView.h"
#include "runner/JournalObservers.h"
#include "runner/StoreDump.h"
#include "runner/VideoNetworks.h"
#include "shell/AppDelegate.h"
#include "web/CanvasRenderer.h"
#include "web/ConsoleAnalytics.h"
#include "web/PageCalls.h"
#include "web/PageLeaderboards.h"
#include "web/PageVideoView.h"
#include "web/SlicedWorker.h"
#include "web/StoreSync.h"
#include "web/WebHost.h"

using namespace platform;

WebPlatform::WebPlatform(PageOptions options) : options_(std::move(options)) {}

WebPlatform::~WebPlatform() {
    // Jobs still queued may call back into the game, so they finish while the director, the store
    // and the services are there. worker_ is null if start() failed at the store.
    if (worker_) worker_->waitUntilIdle();
    Director::reset();
    // Closed with the observer still attached, so that anything committed by the closing is
    // counted; only then is the observer removed and a last sync asked for.
    UserDefault::instance().close();
    UserDefault::instance().setFlushObserver(nullptr);
    if (storeSync_) storeSync_->requestIfCommitted();
    Platform::uninstall();
}

bool WebPlatform::start(std::string& error) {
    const bool scripted = !options_.script.empty();
    // The clock and the seed are set before anything else is made, so whatever follows in start()
    // already runs with them.
    if (options_.clock) Clock::fix(*options_.clock);
    if (options_.seed) Random::seed(*options_.seed);
    if (options_.autoplay) {
        autoplay_ = std::make_unique<Autoplay>();
        menuAutoplay_ = std::make_unique<MenuAutoplay>();
    }

    FileUtils& files = FileUtils::instance();
    files.setResourceRoot(KELVARA_BUNDLED_RESOURCES);
    // On failure nothing has been installed, and error holds the reason.
    if (!openStore(error)) return false;

    worker_ = std::make_unique<SlicedWorker>();
    // A scripted run unpacks into a folder of its own, apart from a player's cache.
    std::string cache = scripted ? std::string(kScriptFolder) + "cache" : "/cache";
    host_ = std::make_unique<WebHost>(*worker_, cache, KELVARA_RESOURCE_ARCHIVE);

    if (scripted) {
        analytics_ = std::make_unique<RecordingAnalytics>();
        leaderboards_ = std::make_unique<RecordingLeaderboards>();
        review_ = std::make_unique<RecordingReviewPrompt>();
        audio_ = std::make_unique<RecordingAudio>();
        messageBox_ = std::make_unique<RecordingMessageBox>();
    } else {
        analytics_ = std::make_unique<ConsoleAnalytics>();
        leaderboards_ = std::make_unique<PageLeaderboards>();
        review_ = std::make_unique<DesktopReviewPrompt>();
        audio_ = std::make_unique<SdlMixerAudio>();
        // Drawn over the game by the canvas's renderer, as the desktop draws
        // them in its window: the page cannot wait for the player in a frame.
        auto alerts = std::make_unique<AlertQueue>();
        // alerts_ only points at the queue; messageBox_ owns it, so the pointer must be taken
        // before the move.
        alerts_ = alerts.get();
        messageBox_ = std::move(alerts);
    }
    // The script answers for the networks only in a scripted run without videos=simulated.
    // Otherwise they are the simulated ones, and only then is there a view to show their videos
    // and close them.
    networks_ = std::make_unique<VideoNetworks>(scripted && !options_.simulatedVideos);
    if (!networks_->isScripted()) {
        videoView_ = std::make_unique<PageVideoView>(*networks_->simulatedAdMob(),
                                                     *networks_->simulatedUnity());
    }
    setAds(options_.ads);

    // Must come before the services are filled in, as they take the address of the canvas's
    // renderer.
    if (!openCanvas(error)) return false;

    // These are plain pointers to objects this class owns, so they must stay alive until the
    // destructor uninstalls them.
    PlatformServices services{.audio = audio_.get(),
                              .renderer = &canvas_->renderer(),
                              .messageBox = messageBox_.get(),
                              .host = host_.get(),
                              .analytics = analytics_.get(),
                              .leaderboards = leaderboards_.get(),
                              .reviewPrompt = review_.get(),
                              .adMob = &networks_->adMob(),
                              .unityAds = &networks_->unityAds(),
                              .worker = worker_.get()};
    Platform::install(services);

    JournalSources sources;
    sources.host = host_.get();
    sources.services = {analytics_.get(), leaderboards_.get(), review_.get()};
    for (ObservedService* network : networks_->observed()) sources.services.push_back(network);
    // The casts give null on a player's page, where the sound and the message box are not the
    // recording kinds.
    sources.audio = dynamic_cast<RecordingAudio*>(audio_.get());
    sources.messageBox = dynamic_cast<RecordingMessageBox*>(messageBox_.get());
    observeIntoJournal(journal_, sources);
    return true;
}

bool WebPlatform::openStore(std::string& error) {
    FileUtils& files = FileUtils::instance();
    // The page is not asked about persistence for a fresh store, which never gets a StoreSync.
    const bool kept = !options_.fresh && kelvara_page_store_is_persistent();
    files.setWritablePath(options_.fresh ? std::string(kScriptFolder) + "data" : kStoreFolder);
    if (!options_.fresh && !kept) {
        log("store: IndexedDB cannot be had here; progress lasts until the page is closed");
    }
    std::string path = files.writablePath() + UserDefault::kDefaultFileName;
    // No threads and no shared memory: one connection, a rollback journal.
    if (!UserDefault::instance().open(path, StoreFile::JournalMode::RollbackJournal)) {
        error = "cannot open the progress store at " + path;
        return false;
    }
    if (options_.traceStore) {
        kelvara_page_log(("store: opened " + dumpStore(UserDefault::instance()).dump()).c_str());
    }
    // Without persistence the game still reads and writes its file, but no sync is asked for and
    // no commits are traced.
    if (kept) {
        storeSync_ = std::make_unique<StoreSync>(options_.traceStore);
        UserDefault::instance().setFlushObserver(storeSync_.get());
    }
    return true;
}

bool WebPlatform::openCanvas(std::string& error) {
    // A window size asked for is the canvas's pixel size; else the canvas
    // takes the viewport's CSS size at the device's pixel ratio.
    bool fixedSize = options_.windowWidth > 0;
    int width = options_.windowWidth, height = options_.windowHeight;
    // Reads the viewport's size into the same two variables, which are 0 at this point.
    if (!fixedSize) kelvara_page_canvas_size(&width, &height);
    Size pixels;
    bool software = options_.drawing == CanvasDrawing::Software;
    if (options_.drawing == CanvasDrawing::Best) {
        // A frame never skips, so a WebGL that rasterises on the CPU (a
        // browser without a usable GPU) would slow the game down; the
        // software renderer draws such a frame in less.
        char* webgl = kelvara_page_webgl_renderer();
        // The page's string is ours to free, so it is copied first.
        std::string name = webgl;
        std::free(webgl);
        // An empty name means there is no WebGL. Only "best" falls back to software this way; with
        // renderer=webgl, a canvas that cannot be made is an error.
        software = name.empty() || isCpuRasteriser(name);
        log("canvas: WebGL %s", name.empty() ? "is not there" : ("is " + name).c_str());
    }
    if (software) {
        // The software renderer is given device pixels: a viewport of 393x851 at a ratio of 2.75
        // becomes 1080x2340, rounded down. A size asked for is in pixels already, hence 1.
        double ratio = fixedSize ? 1 : emscripten_get_device_pixel_ratio();
        int pixelWidth = int(std::floor(width * ratio)),
            pixelHeight = int(std::floor(height * ratio));
        auto window = SoftwareWindowRenderer::create("Kelvara", pixelWidth, pixelHeight, pixelWidth,
                                                     pixelHeight);
        // Read before the move below, which empties window.
        if (window) pixels = window->pixelSize();
        canvas_ = std::move(window);
    } else {
        // Unlike the software renderer, this one gets the size unscaled, with a flag telling
        // whether it came from the viewport.
        auto webgl = CanvasRenderer::create(width, height, !fixedSize);
        if (webgl) pixels = webgl->pixelSize();
        canvas_ = std::move(webgl);
    }
    if (!canvas_) {
        error = "no canvas to draw on";
        return false;
    }
    kelvara_page_canvas_made();
    log("canvas renderer: %s, %.0fx%.0f pixels", canvas_->drawnBy().c_str(), pixels.width,
        pixels.height);
    // The director works from the real pixel size, not the CSS size.
    Director::instance().setFrameSize(pixels);
    return true;
}

void WebPlatform::setAds(const std::string& which) {
    networks_->setAds(which);
}

void WebPlatform::answerAdMob(const std::string& event) {
    networks_->answerAdMob(event);
}

void WebPlatform::finishUnityAd(const std::string& placement, bool completed) {
    networks_->finishUnityAd(placement, completed);
}

void WebPlatform::stepFrame() {
    Director& director = Director::instance();
    // Read once before the step, so a frame that itself pauses the loop still counts its time in
    // full.
    bool stepping = !director.isFrameLoopPaused();
    if (stepping && menuAutoplay_) menuAutoplay_->frame();
    if (stepping && autoplay_) autoplay_->frame();
    // Called even when the loop is paused; it is the autoplayers, the clock and the networks that
    // stand still then.
    director.stepFrame();
    if (!stepping) return;
    // Time moves by the frame's nominal interval and not by measured time, so a slow frame does
    // not make the clock jump.
    Clock::advance(director.frameInterval());
    networks_->tick(director.frameInterval());
}

void WebPlatform::afterFrame() {
    if (videoView_) videoView_->update();
    // Made after the first frame, when the design's visible area is known.
    if (alerts_ && !alertView_) {
        alertView_ = std::make_unique<AlertView>(*alerts_);
        // The renderer is given a pointer into alertView_, which therefore has to outlive its use
        // as the overlay. A scripted run has no alerts_, so it gets no overlay.
        canvas_->renderer().setOverlay(&alertView_->root());
    }
    if (alertView_) alertView_->update();
    // The page's button stands over the canvas and would take clicks meant
    // for an alert: it is hidden while one is up.
    bool moreButton = host_ && host_->isMoreButtonShown() && !(alertView_ && alertView_->isShown());
    // The page is called only when the state changes, not at every frame.
    if (moreButton != moreButtonOnPage_) {
        kelvara_page_show_more_button(moreButton);
        moreButtonOnPage_ = moreButton;
    }
    // Last, so that everything committed during the frame goes into one request.
    if (storeSync_) storeSync_->requestIfCommitted();
}

void WebPlatform::pageVisibility(bool hidden) {
    log(hidden ? "page hidden: the game goes to the background"
               : "page shown: the game comes to the foreground");
    // The order matters: going to the background may change the store, the checkpoint comes next,
    // and the sync then copies the result. It is asked for here because browsers stop animation
    // frames on a hidden page, so afterFrame() may not come.
    if (hidden) {
        AppDelegate::applicationDidEnterBackground();
        UserDefault::instance().checkpoint();
        if (storeSync_) storeSync_->requestIfCommitted();
    } else {
        AppDelegate::applicationWillEnterForeground();
    }
}

bool WebPlatform::screenshot(const std::string& path) {
    Scene* scene = Director::instance().runningScene();
    // Without a scene there is nothing to draw, and no shot is asked for.
    if (!scene) return false;
    // The canvas keeps its picture until it draws again: draw the frame
    // once more now, so the shot shows this state.
    canvas_->screenshot(path);
    canvas_->renderer().drawFrame(*scene);
    return canvas_->lastScreenshotSaved();
}

bool WebPlatform::hostClick(Vec2 viewPoint) {
    // The point arrives in view pixels and is converted to the director's coordinates, in which
    // the alert is hit-tested. False before the first frame and in a scripted run, so the touch
    // goes on to the game.
    return alertView_ && alertView_->click(Director::instance().convertToGL(viewPoint));
}

bool WebPlatform::dismissAlert() {
    return alertView_ && alertView_->dismiss();
}

void WebPlatform::closeVideo() {
    if (videoView_) videoView_->closeEarly();
}

void WebPlatform::moreGames() {
    // Goes through the installed services, so a player sees it as an alert in the queue, while a
    // scripted run records it.
    Platform::messageBox().show("More games by the makers of Kelvara are on their way.",
                                "More games");
}
