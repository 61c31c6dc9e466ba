#include "app/DesktopPlatform.h"

// The build folder's generated header: the host's own copy of the archive's
// password.
#include <ArchivePassword.h>

#include <SDL.h>

#include <cmath>

#include "app/DisplayFit.h"
#include "platform/audio/RecordingAudio.h"
#include "platform/audio/SdlMixerAudio.h"
#include "platform/files/FileUtils.h"
#include "platform/host/AlertQueue.h"
#include "platform/host/DesktopHost.h"
#include "platform/host/NativeCallbacks.h"
#include "platform/host/RecordingMessageBox.h"
#include "platform/host/ThreadWorker.h"
#include "platform/port/Platform.h"
#include "platform/port/PlatformServices.h"
#include "platform/render/OffscreenRenderer.h"
#include "platform/render/WindowChoice.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Director.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Random.h"
#include "platform/services/DesktopAnalytics.h"
#include "platform/services/DesktopLeaderboards.h"
#include "platform/services/DesktopReviewPrompt.h"
#include "platform/services/RecordingAnalytics.h"
#include "platform/services/RecordingLeaderboards.h"
#include "platform/services/RecordingReviewPrompt.h"
#include "platform/storage/UserDefault.h"
#include "runner/JournalObservers.h"

using namespace platform;

DesktopPlatform::DesktopPlatform(const CommandLine& options) : options_(options) {}

DesktopPlatform::~DesktopPlatform() {
    std::string error;
    stop(error);
    Platform::uninstall();
}

bool DesktopPlatform::stop(std::string& error) {
    if (stopped_) return true;
    stopped_ = true;
    if (worker_) worker_->waitUntilIdle();
    Director::reset();
    UserDefault::instance().flush();
    // Its last commits are in the flush log too, which closes after it.
    UserDefault::instance().close();
    UserDefault::instance().setFlushObserver(nullptr);
    std::string failed;
    if (!journal_.close()) failed = "the journal " + journal_.path();
    if (flushLog_ && !flushLog_->close() && failed.empty()) {
        failed = "the flush log " + options_.flushLog;
    }
    if (recorder_ && !recorder_->close() && failed.empty()) {
        failed = "the recording " + options_.record;
    }
    if (failed.empty()) return true;
    error = "cannot write " + failed + " (is the disk full?)";
    return false;
}

std::string DesktopPlatform::secondCopyMessage(const std::string& dataFolder) {
    return "Kelvara is already running on the data folder " + dataFolder +
           ". Close that copy first, or start this one with another --data-dir.";
}

bool DesktopPlatform::start(std::string& error) {
    bool scripted = !options_.script.empty();
    // Before anything else, the unpack and the store above all: a second copy
    // on this folder would write stale values over this one's.
    FileUtils& files = FileUtils::instance();
    // Before the lock too: a second copy's alert window draws with its fonts.
    files.setResourceRoot(KELVARA_BUNDLED_RESOURCES);
    if (!options_.dataDir.empty()) files.setWritablePath(options_.dataDir);
    const std::string dataFolder = files.writablePath();
    if (!dataFolderLock_.take(dataFolder, FolderLock::Wait::No)) {
        secondCopy_ = dataFolderLock_.heldElsewhere();
        error = secondCopy_ ? secondCopyMessage(dataFolder) : dataFolderLock_.error();
        return false;
    }
    if (!options_.replay.empty()) {
        // A replay runs on the recorded seed, clock, window and ads.
        replay_ = std::make_unique<InputReplay>();
        if (!replay_->load(options_.replay, error)) return false;
        const RecordingHeader& header = replay_->header();
        options_.seed = header.seed;
        options_.clock = header.clock;
        options_.windowWidth = header.windowWidth;
        options_.windowHeight = header.windowHeight;
        options_.ads = header.ads;
        options_.autoplay = false;
        options_.monkey = false;
    }
    scriptedNetworks_ = replay_ ? replay_->scriptedNetworks() : scripted;
    if (!options_.record.empty()) {
        // A recorded run must be replayable: it runs on a fixed clock and a
        // known seed even when none was asked for.
        if (!options_.clock) options_.clock = static_cast<double>(Clock::seconds());
        if (!options_.seed) options_.seed = static_cast<uint64_t>(Clock::seconds());
        RecordingHeader header{*options_.seed, *options_.clock, options_.windowWidth,
                               options_.windowHeight, options_.ads};
        recorder_ = std::make_unique<InputRecorder>();
        if (!recorder_->open(options_.record, header)) {
            error = "cannot write the recording " + options_.record;
            return false;
        }
        recordInputs();
    }
    // A monkey's run can be had again from its seed, so it always has one.
    if (options_.monkey && !options_.seed) options_.seed = static_cast<uint64_t>(Clock::seconds());
    if (options_.clock) Clock::fix(*options_.clock);
    if (options_.seed) Random::seed(*options_.seed);
    // The monkey plays every screen but the run; the autoplay plays the run.
    if (options_.autoplay || options_.monkey) autoplay_ = std::make_unique<Autoplay>();
    if (options_.autoplay && !options_.monkey) menuAutoplay_ = std::make_unique<MenuAutoplay>();

    std::string storePath = files.writablePath() + UserDefault::kDefaultFileName;
    if (!UserDefault::instance().open(storePath)) {
        error = "cannot open the progress store at " + storePath;
        return false;
    }
    if (!options_.flushLog.empty()) {
        flushLog_ = std::make_unique<FlushLog>();
        if (!flushLog_->open(options_.flushLog)) {
            error = "cannot write the flush log " + options_.flushLog;
            return false;
        }
        UserDefault::instance().setFlushObserver(flushLog_.get());
    }
    // Scripts and headless runs repeat themselves frame for frame.
    UserDefault::instance().setWaitsForLogSyncs(scripted || options_.headless);

    worker_ = std::make_unique<ThreadWorker>();
    host_ = std::make_unique<DesktopHost>();
    if (!options_.cacheDir.empty()) host_->setCacheFolder(options_.cacheDir);
    host_->setArchivePath(options_.resourceArchive.empty() ? KELVARA_RESOURCE_ARCHIVE
                                                           : options_.resourceArchive);
    // Right after the data folder's lock and before the window: by the time
    // the splash asks, the resources are in place.
    host_->startUnpacking(kelvara::kArchivePassword, *worker_);

    if (scripted || options_.headless) {
        analytics_ = std::make_unique<RecordingAnalytics>();
        // The monkey meets the desktop's own leaderboard and review views
        // (alert boxes, recorded when headless).
        if (options_.monkey) {
            leaderboards_ = std::make_unique<DesktopLeaderboards>(storePath);
            review_ = std::make_unique<DesktopReviewPrompt>();
        } else {
            leaderboards_ = std::make_unique<RecordingLeaderboards>();
            review_ = std::make_unique<RecordingReviewPrompt>();
        }
        audio_ = std::make_unique<RecordingAudio>();
        messageBox_ = std::make_unique<RecordingMessageBox>();
    } else {
        analytics_ = std::make_unique<DesktopAnalytics>();
        leaderboards_ = std::make_unique<DesktopLeaderboards>(storePath);
        review_ = std::make_unique<DesktopReviewPrompt>();
        audio_ = std::make_unique<SdlMixerAudio>();
        // Drawn in the window by the host's overlay, never a blocking dialog.
        auto alerts = std::make_unique<AlertQueue>();
        windowAlerts_ = alerts.get();
        messageBox_ = std::move(alerts);
    }
    PlatformServices services{.audio = audio_.get(),
                              .messageBox = messageBox_.get(),
                              .host = host_.get(),
                              .analytics = analytics_.get(),
                              .leaderboards = leaderboards_.get(),
                              .reviewPrompt = review_.get(),
                              .worker = worker_.get()};
    // Scripts decide what the ad networks answer; otherwise the simulated
    // networks play their short videos.
    networks_ = std::make_unique<VideoNetworks>(scriptedNetworks_);
    services.adMob = &networks_->adMob();
    services.unityAds = &networks_->unityAds();
    networks_->setAds(options_.ads);

    Director& director = Director::instance();
    director.setFrameSize({float(options_.windowWidth), float(options_.windowHeight)});
    // Headless runs draw nothing (the null renderer); screenshots are drawn
    // offscreen when asked for.
    if (options_.headless) {
        // Not drawn, but its views take the monkey's clicks as in a window.
        if (options_.monkey) {
            overlay_ = std::make_unique<HostOverlay>(*host_, networks_->simulatedAdMob(),
                                                     networks_->simulatedUnity());
        }
    } else {
        float zoom = options_.zoom ? *options_.zoom
                                   : fittingZoom(options_.windowWidth, options_.windowHeight);
        int width = static_cast<int>(std::lround(options_.windowWidth * zoom));
        int height = static_cast<int>(std::lround(options_.windowHeight * zoom));
        window_ = openGameWindow("Kelvara", options_.windowWidth, options_.windowHeight, width,
                                 height, *windowDrawingNamed(options_.renderer));
        if (window_) {
            log("window %dx%d for a %dx%d frame (scale %.3f%s)", width, height,
                options_.windowWidth, options_.windowHeight, zoom,
                options_.zoom ? "" : ", fitted to the display");
        }
        if (!window_) {
            error =
                "cannot open a window (no display?); try --headless --autoplay with "
                "screenshots from a --script";
            return false;
        }
        services.renderer = &window_->renderer();
        // Scripted windows show the game alone, to compare with offscreen.
        if (!scripted) {
            overlay_ = std::make_unique<HostOverlay>(*host_, networks_->simulatedAdMob(),
                                                     networks_->simulatedUnity(), windowAlerts_);
            window_->renderer().setOverlay(&overlay_->root());
        }
    }
    if (options_.monkey) {
        monkey_ = std::make_unique<Monkey>(
            *options_.seed,
            Monkey::Host{overlay_.get(), networks_->simulatedAdMob(), networks_->simulatedUnity()});
    }
    Platform::install(services);
    installJournalObservers();
    return true;
}

void DesktopPlatform::recordInputs() {
    RecordedInput networks;
    networks.kind = RecordedInput::Kind::Networks;
    networks.text = scriptedNetworks_ ? "scripted" : "simulated";
    recorder_->write(networks);
    Director::instance().setInputObserver([this](const InputEvent& event) {
        RecordedInput input;
        input.frame = Director::instance().frameCount();
        input.kind = event.kind == InputEvent::Kind::Wheel ? RecordedInput::Kind::Wheel
                                                           : RecordedInput::Kind::Touch;
        input.phase = event.phase;
        input.id = event.finger;
        input.point = event.viewPoint;
        input.steps = event.wheelSteps;
        recorder_->write(input);
    });
}

void DesktopPlatform::recordOnDelivery(RecordedInput input) {
    if (!recorder_) return;
    Director::instance().post([this, input]() mutable {
        input.frame = Director::instance().frameCount();
        recorder_->write(input);
    });
}

void DesktopPlatform::setAds(const std::string& which) {
    RecordedInput input;
    input.kind = RecordedInput::Kind::Ads;
    input.text = which;
    recordOnDelivery(input);
    networks_->setAds(which);
}

void DesktopPlatform::answerAdMob(const std::string& event) {
    if (!networks_->isScripted()) return;
    RecordedInput input;
    input.kind = RecordedInput::Kind::AdMob;
    input.text = event;
    recordOnDelivery(input);
    networks_->answerAdMob(event);
}

void DesktopPlatform::finishUnityAd(const std::string& placement, bool completed) {
    if (!networks_->isScripted()) return;
    RecordedInput input;
    input.kind = RecordedInput::Kind::Unity;
    input.text = placement;
    input.flag = completed;
    recordOnDelivery(input);
    networks_->finishUnityAd(placement, completed);
}

void DesktopPlatform::installJournalObservers() {
    JournalSources sources;
    sources.host = host_.get();
    sources.services = {analytics_.get(), leaderboards_.get(), review_.get()};
    for (ObservedService* network : networks_->observed()) sources.services.push_back(network);
    sources.audio = dynamic_cast<RecordingAudio*>(audio_.get());
    sources.messageBox = dynamic_cast<RecordingMessageBox*>(messageBox_.get());
    sources.onAlert = [this](const MessageBoxCall& call) {
        if (alertListener_) alertListener_(call.title);
    };
    observeIntoJournal(journal_, sources);
}

namespace {

// Hands a host callback to the game's own handler.
void deliverHostInput(const NativeCallbacks& game, const RecordedInput& input) {
    switch (input.kind) {
        case RecordedInput::Kind::Unzip:
            if (game.unzipFinished) game.unzipFinished(input.flag);
            break;
        case RecordedInput::Kind::Scale:
            if (game.viewScaleChanged) game.viewScaleChanged(input.ratio);
            break;
        case RecordedInput::Kind::Image:
            if (game.imageDownloaded) game.imageDownloaded(input.flag);
            break;
        default:
            break;
    }
}

}  // namespace

void DesktopPlatform::routeHostCallbacks() {
    if (!recorder_ && !replay_) return;
    gameCallbacks_ = NativeCallbacks::installedCallbacks();
    NativeCallbacks routed;
    if (replay_) {
        // The recorded callbacks stand in for the host's.
        routed.unzipFinished = [](bool) {};
        routed.viewScaleChanged = [](float) {};
        routed.imageDownloaded = [](bool) {};
        NativeCallbacks::install(routed);
        return;
    }
    // Taken into the frame loop, so that the frame that receives the
    // callback is the one written down.
    auto receive = [this](RecordedInput input) {
        Director::instance().post([this, input]() mutable {
            input.frame = Director::instance().frameCount();
            recorder_->write(input);
            deliverHostInput(gameCallbacks_, input);
        });
    };
    auto callback = [receive](RecordedInput::Kind kind, bool flag, float ratio) {
        RecordedInput input;
        input.kind = kind;
        input.flag = flag;
        input.ratio = ratio;
        receive(input);
    };
    routed.unzipFinished = [callback](bool success) {
        callback(RecordedInput::Kind::Unzip, success, 1);
    };
    routed.viewScaleChanged = [callback](float ratio) {
        callback(RecordedInput::Kind::Scale, false, ratio);
    };
    routed.imageDownloaded = [callback](bool success) {
        callback(RecordedInput::Kind::Image, success, 1);
    };
    NativeCallbacks::install(routed);
}

void DesktopPlatform::injectReplayedInputs(uint64_t frame) {
    Director& director = Director::instance();
    for (const RecordedInput& input : replay_->takeFrame(frame)) {
        switch (input.kind) {
            case RecordedInput::Kind::Touch:
                director.queueTouch(input.phase, input.id, input.point);
                break;
            case RecordedInput::Kind::Wheel:
                director.queueWheel(input.point, input.steps);
                break;
            case RecordedInput::Kind::Unzip:
            case RecordedInput::Kind::Scale:
            case RecordedInput::Kind::Image:
                director.post([this, input] { deliverHostInput(gameCallbacks_, input); });
                break;
            case RecordedInput::Kind::AdMob:
                answerAdMob(input.text);
                break;
            case RecordedInput::Kind::Unity:
                finishUnityAd(input.text, input.flag);
                break;
            case RecordedInput::Kind::Ads:
                setAds(input.text);
                break;
            case RecordedInput::Kind::Networks:
                break;
        }
    }
}

void DesktopPlatform::stepFrame() {
    Director& director = Director::instance();
    bool stepping = !director.isFrameLoopPaused();
    if (replay_ && stepping) injectReplayedInputs(director.frameCount() + 1);
    if (stepping) {
        if (menuAutoplay_) menuAutoplay_->frame();
        if (monkey_) monkey_->frame();
        if (autoplay_ && (!monkey_ || monkey_->letsAutoplayPlay())) autoplay_->frame();
    }
    // Runs that must be repeatable wait (scripts, headless runs, replays,
    // whose recorded callbacks must find the host's work done); a window
    // played by hand keeps drawing meanwhile.
    if (!window_ || !options_.script.empty() || replay_) worker_->waitUntilIdle();
    director.stepFrame();
    // The last commits before the game goes quiet reach the disk too.
    UserDefault::instance().syncLogIfDue();
    if (!stepping) return;
    Clock::advance(director.frameInterval());
    if (overlay_) {
        overlay_->afterFrame(director.frameInterval());
    } else {
        networks_->tick(director.frameInterval());
    }
}

bool DesktopPlatform::screenshot(const std::string& path) {
    Scene* scene = Director::instance().runningScene();
    if (!scene) return false;
    if (window_) {
        // The window keeps its picture until it draws again: draw the frame
        // once more now, so the shot shows this state, as offscreen does.
        window_->screenshot(path);
        window_->renderer().drawFrame(*scene);
        return window_->lastScreenshotSaved();
    }
    if (!offscreen_)
        offscreen_ = OffscreenRenderer::create(options_.windowWidth, options_.windowHeight);
    if (!offscreen_) return false;
    offscreen_->drawFrame(*scene);
    return offscreen_->screenshot(path);
}
