#pragma once
// Runs the game frame by frame: one `stepFrame` is 1/60 s of game time,
// whatever the wall clock says. Owns the running scene, the action manager,
// the scheduler and the event dispatcher, and maps the window's pixels to the
// design space.
//
// A frame: (1) apply a pending scene replacement; (2) deliver queued input
// events and posted callbacks in arrival order; (3) step actions; (4) run
// per-frame updates; (5) fire timers; (6) draw, on the platform's renderer.

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <variant>

#include "platform/action/ActionManager.h"
#include "platform/nodes/Scene.h"
#include "platform/runtime/EventDispatcher.h"
#include "platform/runtime/InputEvent.h"
#include "platform/runtime/Scheduler.h"
#include "platform/runtime/Touch.h"

namespace platform {

enum class ResolutionPolicy {
    // The design size fills the window, stretched on each axis on its own.
    ExactFit,
    // The design width fills the window; the visible height follows the shape.
    FixedWidth,
};

class Director {
  public:
    static constexpr double kDefaultFrameInterval = 1.0 / 60.0;

    static Director& instance();
    // The director if there is one, without making one: a node released
    // while the director shuts down has nothing left to let go of.
    static Director* current();
    // Drops every scene, action, timer and listener and starts afresh
    // (tests and a fresh start-up).
    static void reset();

    ~Director();

    // The first scene and later ones take over at the start of the next
    // frame. The running scene cannot replace itself (that would clean it
    // up): the call is refused with a log line.
    void runWithScene(Ref<Scene> scene) { replaceScene(std::move(scene)); }
    void replaceScene(Ref<Scene> scene);
    Scene* runningScene() const { return runningScene_.get(); }

    void stepFrame();
    uint64_t frameCount() const { return frameCount_; }
    // Game time per frame; every frame advances by exactly this.
    double frameInterval() const { return frameInterval_; }
    void setFrameInterval(double seconds) { frameInterval_ = seconds; }

    // Going to the background stops the frame loop: frames are not stepped
    // and queued events wait until it runs again.
    void pauseFrameLoop() { frameLoopPaused_ = true; }
    void resumeFrameLoop() { frameLoopPaused_ = false; }
    bool isFrameLoopPaused() const { return frameLoopPaused_; }

    // Window size in pixels.
    void setFrameSize(Size pixels);
    Size frameSize() const { return frameSize_; }
    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    Size designResolutionSize() const { return designSize_; }
    ResolutionPolicy resolutionPolicy() const { return policy_; }
    // The part of the design space the window shows.
    Size visibleSize() const { return visibleSize_; }
    Vec2 visibleOrigin() const { return {0, 0}; }
    // Design units to pixels on each axis.
    float scaleX() const { return scaleX_; }
    float scaleY() const { return scaleY_; }
    // View (pixels, y down) to design (y up) and back.
    Vec2 convertToGL(Vec2 viewPoint) const;
    Vec2 convertToUI(Vec2 glPoint) const;

    ActionManager& actionManager() { return *actionManager_; }
    Scheduler& scheduler() { return *scheduler_; }
    EventDispatcher& eventDispatcher() { return *eventDispatcher_; }

    // Told of every scene that becomes the running one (the journal listens).
    void setSceneObserver(std::function<void(Scene& scene)> observer) {
        sceneObserver_ = std::move(observer);
    }

    // Thread-safe; delivered in step 2 in arrival order, with the posted
    // callbacks.
    void queueInput(const InputEvent& input);
    void queueTouch(TouchPhase phase, int finger, Vec2 viewPoint) {
        queueInput(InputEvent::touch(phase, finger, viewPoint));
    }
    void queueWheel(Vec2 viewPoint, float steps) {
        queueInput(InputEvent::wheel(viewPoint, steps));
    }
    // The window lost focus: when this is delivered, every finger still
    // down is cancelled, each as an input of its own that observers see.
    void queueCancelAllTouches();
    // Told of every input as it is delivered (in step 2), whoever queued it;
    // a recording of the input listens.
    void setInputObserver(std::function<void(const InputEvent&)> observer) {
        inputObserver_ = std::move(observer);
    }
    void post(std::function<void()> callback);

  private:
    Director();
    // Leaves the scene and empties the managers while this is still the
    // director that nodes reach.
    void shutDown();
    void applyPendingScene();
    void deliverQueuedEvents();
    void deliverInput(const InputEvent& input);
    void deliverTouch(const InputEvent& input);
    void cancelEveryFinger();
    void updateVisibleArea();

    struct CancelEveryFinger {};
    using QueuedEvent = std::variant<InputEvent, CancelEveryFinger, std::function<void()>>;

    std::unique_ptr<ActionManager> actionManager_;
    std::unique_ptr<Scheduler> scheduler_;
    std::unique_ptr<EventDispatcher> eventDispatcher_;
    std::function<void(Scene& scene)> sceneObserver_;
    std::function<void(const InputEvent&)> inputObserver_;

    Ref<Scene> runningScene_;
    Ref<Scene> pendingScene_;
    uint64_t frameCount_ = 0;
    double frameInterval_ = kDefaultFrameInterval;
    bool frameLoopPaused_ = false;

    Size frameSize_{768, 1024};
    Size designSize_{768, 1024};
    Size visibleSize_{768, 1024};
    ResolutionPolicy policy_ = ResolutionPolicy::ExactFit;
    float scaleX_ = 1;
    float scaleY_ = 1;

    std::mutex queueMutex_;
    std::deque<QueuedEvent> queue_;
    // The fingers down, by id: cancelled in the order of their ids.
    std::map<int, Touch> touches_;
};

}  // namespace platform
