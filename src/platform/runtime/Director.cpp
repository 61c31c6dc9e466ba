/*
 * Holds the one director and carries out its frames. Input and callbacks may be queued from other
 * threads under a mutex; stepFrame takes them out and handles them on its own thread, between the
 * scene change and the actions. Touches pass through a table of the fingers that are down, which
 * turns raw input into began, moved, ended or cancelled calls on the event dispatcher. A scene
 * change waits in a pending slot until the next frame begins, so the code that asks for it
 * finishes with its scene still running.
 */
#include "platform/runtime/Director.h"

#include "platform/port/Platform.h"
#include "platform/render/Renderer.h"
#include "platform/runtime/Log.h"

namespace platform {

namespace {
std::unique_ptr<Director>& directorSlot() {
    static std::unique_ptr<Director> director;
    return director;
}
}  // namespace

Director& Director::instance() {
    auto& slot = directorSlot();
    if (!slot) slot.reset(new Director());
    return *slot;
}

Director* Director::current() {
    return directorSlot().get();
}

void Director::reset() {
    auto& slot = directorSlot();
    if (!slot) return;
    // Shuts down while the slot still holds the director, so nodes that clean up can reach it
    // through current(). The destructor's own call then finds no scene left to leave.
    slot->shutDown();
    slot.reset();
}

Director::Director()
    : actionManager_(std::make_unique<ActionManager>()),
      scheduler_(std::make_unique<Scheduler>()),
      eventDispatcher_(std::make_unique<EventDispatcher>()) {}

Director::~Director() {
    shutDown();
}

void Director::shutDown() {
    // Leave the scene first so its nodes see a working engine while they
    // clean up, then drop whatever is still registered.
    Ref<Scene> scene = std::move(runningScene_);
    if (scene) {
        scene->onExit();
        scene->cleanup();
    }
    pendingScene_.reset();
    eventDispatcher_->clear();
    scheduler_->clear();
    actionManager_->clear();
    scene.reset();
}

void Director::replaceScene(Ref<Scene> scene) {
    if (!scene) return;
    if (scene == runningScene_) {
        log("replaceScene: that scene is already running; ignored");
        return;
    }
    // A later call before the next frame takes the place of an earlier one, so the last scene
    // asked for wins.
    pendingScene_ = std::move(scene);
}

void Director::applyPendingScene() {
    if (!pendingScene_) return;
    Ref<Scene> next = std::move(pendingScene_);
    // Cancels go out before the old scene exits, so its listeners hear them while their nodes are
    // still in the running scene.
    eventDispatcher_->cancelAllTouches();
    // A finger held across the change is forgotten: deliverTouch drops its moves and its end until
    // it begins again.
    touches_.clear();
    Ref<Scene> previous = std::move(runningScene_);
    if (previous) {
        previous->onExit();
        previous->cleanup();
    }
    runningScene_ = next;
    // The new scene is already the running one when onEnter runs. A replacement asked for in there
    // lands in the emptied pending slot and waits for the next frame.
    runningScene_->onEnter();
    if (sceneObserver_) sceneObserver_(*runningScene_);
}

void Director::stepFrame() {
    if (frameLoopPaused_) return;
    // Counted before any work, so actions, updates and timers of one frame are all given the same
    // number.
    ++frameCount_;
    applyPendingScene();
    deliverQueuedEvents();
    actionManager_->update(frameInterval_, frameCount_);
    scheduler_->runUpdates(static_cast<float>(frameInterval_), frameCount_);
    scheduler_->fireTimers(frameInterval_, frameCount_);
    if (runningScene_) Platform::renderer().drawFrame(*runningScene_);
}

void Director::setFrameSize(Size pixels) {
    frameSize_ = pixels;
    updateVisibleArea();
}

void Director::setDesignResolutionSize(float width, float height, ResolutionPolicy policy) {
    designSize_ = {width, height};
    policy_ = policy;
    updateVisibleArea();
}

void Director::updateVisibleArea() {
    // An empty size leaves the last scales in place, so convertToGL has no zero scale to divide
    // by.
    if (designSize_.width <= 0 || designSize_.height <= 0 || frameSize_.width <= 0 ||
        frameSize_.height <= 0) {
        log("ignoring design resolution %fx%f on a %fx%f window", designSize_.width,
            designSize_.height, frameSize_.width, frameSize_.height);
        return;
    }
    scaleX_ = frameSize_.width / designSize_.width;
    if (policy_ == ResolutionPolicy::ExactFit) {
        scaleY_ = frameSize_.height / designSize_.height;
        visibleSize_ = designSize_;
    } else {
        // One scale for both axes: a 768-wide design on a 1536x2732 frame gives scale 2 and a
        // visible size of 768x1366.
        scaleY_ = scaleX_;
        visibleSize_ = {designSize_.width, frameSize_.height / scaleX_};
    }
}

Vec2 Director::convertToGL(Vec2 viewPoint) const {
    // With a 2048-pixel-high frame and scale 2, the view point (100, 48) becomes (50, 1000).
    return {viewPoint.x / scaleX_, (frameSize_.height - viewPoint.y) / scaleY_};
}

Vec2 Director::convertToUI(Vec2 glPoint) const {
    return {glPoint.x * scaleX_, frameSize_.height - glPoint.y * scaleY_};
}

void Director::queueInput(const InputEvent& input) {
    std::lock_guard lock(queueMutex_);
    queue_.emplace_back(input);
}

void Director::queueCancelAllTouches() {
    std::lock_guard lock(queueMutex_);
    queue_.emplace_back(CancelEveryFinger{});
}

void Director::post(std::function<void()> callback) {
    std::lock_guard lock(queueMutex_);
    queue_.emplace_back(std::move(callback));
}

void Director::deliverQueuedEvents() {
    std::deque<QueuedEvent> events;
    {
        std::lock_guard lock(queueMutex_);
        // Takes the whole queue under the lock and runs it after unlocking. A callback can
        // therefore post again without deadlock, and what it posts is delivered in the next frame.
        events.swap(queue_);
    }
    for (QueuedEvent& event : events) {
        if (auto* input = std::get_if<InputEvent>(&event)) {
            deliverInput(*input);
        } else if (std::holds_alternative<CancelEveryFinger>(event)) {
            cancelEveryFinger();
        } else {
            std::get<std::function<void()>>(event)();
        }
    }
}

void Director::cancelEveryFinger() {
    // Collected first because deliverInput erases each cancelled finger from touches_, which would
    // break the loop over it.
    std::vector<InputEvent> cancels;
    for (const auto& [finger, touch] : touches_) {
        cancels.push_back(InputEvent::touch(TouchPhase::Cancelled, finger, touch.locationInView()));
    }
    for (const InputEvent& cancel : cancels) deliverInput(cancel);
}

void Director::deliverInput(const InputEvent& input) {
    // The observer comes before any filtering, so it also hears touches of unknown fingers, which
    // deliverTouch then drops.
    if (inputObserver_) inputObserver_(input);
    if (input.kind == InputEvent::Kind::Wheel) {
        if (runningScene_) {
            eventDispatcher_->dispatchWheel(convertToGL(input.viewPoint), input.wheelSteps,
                                            *runningScene_);
        }
        return;
    }
    deliverTouch(input);
}

void Director::deliverTouch(const InputEvent& input) {
    if (input.phase == TouchPhase::Began) {
        // A finger that begins again without having ended has lost its
        // first touch.
        if (auto old = touches_.find(input.finger); old != touches_.end()) {
            // Copied because erasing destroys the map's own touch, which the cancel still has to
            // report.
            Touch lost = old->second;
            touches_.erase(old);
            eventDispatcher_->cancelTouch(lost);
        }
        Touch touch =
            touches_.emplace(input.finger, Touch(input.finger, input.viewPoint)).first->second;
        if (runningScene_) eventDispatcher_->dispatchTouchBegan(touch, *runningScene_);
        return;
    }
    auto it = touches_.find(input.finger);
    if (it == touches_.end()) return;
    it->second.moveTo(input.viewPoint);
    Touch touch = it->second;
    switch (input.phase) {
        case TouchPhase::Moved:
            eventDispatcher_->dispatchTouchMoved(touch);
            break;
        case TouchPhase::Ended:
            // Forgotten before the listeners hear of it, so the finger no longer counts as down
            // while their handlers run.
            touches_.erase(it);
            eventDispatcher_->dispatchTouchEnded(touch);
            break;
        case TouchPhase::Cancelled:
            touches_.erase(it);
            eventDispatcher_->cancelTouch(touch);
            break;
        case TouchPhase::Began:
            break;
    }
}

}  // namespace platform
