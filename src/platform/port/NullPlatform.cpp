// The template of a port. Every call a platform's backends must answer is
// here, seam by seam, with its null behaviour and, above it, what a real
// backend does instead. A new port copies the classes it needs, fills them
// in, names them in a PlatformServices record and calls Platform::install;
// the seams it leaves out keep these. The desktop's backends are in app/
// (DesktopPlatform), audio/, render/, host/ and services/.

#include "platform/port/NullPlatform.h"

#include <algorithm>

#include "platform/audio/AudioEngine.h"
#include "platform/host/BackgroundWorker.h"
#include "platform/host/HostActivity.h"
#include "platform/host/MessageBox.h"
#include "platform/port/PlatformServices.h"
#include "platform/render/Renderer.h"
#include "platform/runtime/Log.h"
#include "platform/services/AdMobRewarded.h"
#include "platform/services/Analytics.h"
#include "platform/services/Leaderboards.h"
#include "platform/services/ReviewPrompt.h"
#include "platform/services/UnityAdsRewarded.h"

namespace platform {

namespace {

// Silent, but it keeps what it was told, so that what the game reads back
// is what it set.
class NullAudio final : public AudioEngine {
  public:
    // Stream the file (looping if asked), replacing a playing track; log a
    // file that cannot play, once.
    void playBackgroundMusic(const std::string&, bool) override { musicPlaying_ = true; }
    // Stop the track; release its data only if asked.
    void stopBackgroundMusic(bool) override { musicPlaying_ = false; }
    // Set the music's volume, clamped to 0..1.
    void setBackgroundMusicVolume(float volume) override {
        musicVolume_ = std::clamp(volume, 0.0f, 1.0f);
    }
    // The music's volume as last set.
    float backgroundMusicVolume() const override { return musicVolume_; }
    // Whether a track is playing now.
    bool isBackgroundMusicPlaying() const override { return musicPlaying_; }
    // Mix the effect in at once; answer its id, or 0 when it cannot play.
    unsigned playEffect(const std::string&, bool, float, float, float) override { return 0; }
    // Set the volume every effect is played at, clamped to 0..1.
    void setEffectsVolume(float volume) override {
        effectsVolume_ = std::clamp(volume, 0.0f, 1.0f);
    }
    // The effects' volume as last set.
    float effectsVolume() const override { return effectsVolume_; }
    // Cut every effect that is still playing.
    void stopAllEffects() override {}

  private:
    float musicVolume_ = 1.0f;
    float effectsVolume_ = 1.0f;
    bool musicPlaying_ = false;
};

// Draws nothing and skips the walk of the tree, so a headless frame costs
// no drawing at all. A real renderer keeps Renderer::drawFrame, which walks
// the tree and calls the five below; picture and text sizes come from the
// files, so layout does not depend on the renderer.
class NullRenderer final : public Renderer {
  public:
    // Walk the tree and hand each node the primitives (keep Renderer's own).
    void drawFrame(Scene&) override {}
    // Draw the triangles (three indices each) with the picture, or in plain
    // colour without one, inside the current clip.
    void drawTriangles(const Picture*, const std::vector<Vertex>&,
                       const std::vector<int>&) override {}
    // Clip what follows to the world rectangle, intersected with the clip
    // already pushed.
    void pushClip(Rect) override {}
    // Go back to the clip before the last push.
    void popClip() override {}

  protected:
    // Clear the target for a new frame.
    void beginFrame() override {}
    // Present the frame.
    void endFrame() override {}
};

class NullMessageBox final : public MessageBox {
  public:
    // Show a modal alert and return once the player has dismissed it; any
    // thread may ask. Here the alert only goes to the log.
    void show(const std::string& message, const std::string& title) override {
        log("alert \"%s\": %s", title.c_str(), message.c_str());
    }
};

// A host without a single method, so every call gives the game's default.
class NullHost final : public HostActivity {
  public:
    // Call the host program's static method of that name and JNI signature
    // with the arguments; answer nothing when it has no such method.
    HostValue callStaticMethod(const std::string&, const std::string&,
                               const std::vector<HostValue>&) override {
        return {};
    }
    // Whether the host has a static method of that name and signature.
    bool hasStaticMethod(const std::string&, const std::string&) const override { return false; }
};

class NullAnalytics final : public Analytics {
    // Connect to the analytics service with the settings given (null: its own).
    void doInit(const ServiceConfig*) override {}
    // Begin the player's session.
    void doStartSession() override {}
    // Queue a screen-view hit with that name.
    void doLogScreen(const std::string&) override {}
    // Send the queued hits now.
    void doDispatch() override {}
};

// Nobody is ever connected, and nothing is kept.
class NullLeaderboards final : public Leaderboards {
    // Connect to the games service.
    void doInit() override {}
    // Whether a player is signed in.
    bool doIsConnected() override { return false; }
    // Sign the player in; the service's own sign-in view only if asked.
    void doSignIn(bool) override {}
    // Show every leaderboard in the service's own view.
    void doShowAll() override {}
    // Show that one board.
    void doShow(const std::string&) override {}
    // Show the service's achievements.
    void doShowAchievements() override {}
    // Submit the score to that board; the service keeps the best.
    void doSubmitScore(int64_t, const std::string&) override {}
    // Unlock that achievement.
    void doUnlockAchievement(const std::string&) override {}
    // Add the steps to that incremental achievement.
    void doIncrementAchievement(const std::string&, double) override {}
};

class NullReviewPrompt final : public ReviewPrompt {
    // Get ready with the settings given (null: its own).
    void doInit(const ServiceConfig*) override {}
    // Ask the player to rate the game: now when forced, else when the
    // service's own rules say so.
    void doShow(bool) override {}
};

// Never has a video. A real network answers through listener() later, from
// the frame loop (ListenerSlot::post), in the order the real network does.
class NullAdMob final : public AdMobRewarded {
    // Connect to the network.
    void doInit() override {}
    // Whether a video is loaded for that placement.
    bool doIsAvailable(const std::string&) override { return false; }
    // Start the placement's video and return at once.
    void doShow(const std::string&) override {}
    // Load the placement's next video.
    void doCache(const std::string&) override {}
};

// Never ready; answers through listener() as AdMob does.
class NullUnityAds final : public UnityAdsRewarded {
    // Connect to the network.
    void doInit() override {}
    // Whether that placement ("" is the default one) can show a video now.
    bool doIsReady(const std::string&) override { return false; }
    // Start the placement's video and return at once.
    void doShow(const std::string&) override {}
};

// Runs each job at once, on the thread that posts it.
class NullWorker final : public BackgroundWorker {
  public:
    // Queue the job to run after those posted before it, off the frame loop:
    // on a thread, or between frames where there are none.
    void post(std::function<void()> job) override { job(); }
    // Return once every job posted so far has finished.
    void waitUntilIdle() override {}
};

}  // namespace

const PlatformServices& nullPlatform() {
    static NullAudio audio;
    static NullRenderer renderer;
    static NullMessageBox messageBox;
    static NullHost host;
    static NullAnalytics analytics;
    static NullLeaderboards leaderboards;
    static NullReviewPrompt reviewPrompt;
    static NullAdMob adMob;
    static NullUnityAds unityAds;
    static NullWorker worker;
    static const PlatformServices services{
        .audio = &audio,
        .renderer = &renderer,
        .messageBox = &messageBox,
        .host = &host,
        .analytics = &analytics,
        .leaderboards = &leaderboards,
        .reviewPrompt = &reviewPrompt,
        .adMob = &adMob,
        .unityAds = &unityAds,
        .worker = &worker,
    };
    return services;
}

}  // namespace platform
