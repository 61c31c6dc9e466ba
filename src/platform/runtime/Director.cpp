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

void Director::reset() {
    directorSlot().reset();
}

Director::Director()
    : actionManager_(std::make_unique<ActionManager>()),
      scheduler_(std::make_unique<Scheduler>()),
      eventDispatcher_(std::make_unique<EventDispatcher>()) {}

Director::~Director() {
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
    pendingScene_ = std::move(scene);
}

void Director::applyPendingScene() {
    if (!pendingScene_) return;
    Ref<Scene> next = std::move(pendingScene_);
    eventDispatcher_->cancelAllTouches();
    touches_.clear();
    Ref<Scene> previous = std::move(runningScene_);
    if (previous) {
        previous->onExit();
        previous->cleanup();
    }
    runningScene_ = next;
    runningScene_->onEnter();
    if (sceneObserver_) sceneObserver_(*runningScene_);
}

void Director::stepFrame() {
    if (frameLoopPaused_) return;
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
        scaleY_ = scaleX_;
        visibleSize_ = {designSize_.width, frameSize_.height / scaleX_};
    }
}

Vec2 Director::convertToGL(Vec2 viewPoint) const {
    return {viewPoint.x / scaleX_, (frameSize_.height - viewPoint.y) / scaleY_};
}

Vec2 Director::convertToUI(Vec2 glPoint) const {
    return {glPoint.x * scaleX_, frameSize_.height - glPoint.y * scaleY_};
}

void Director::queueTouch(TouchPhase phase, int id, Vec2 viewPoint) {
    post([this, phase, id, viewPoint] { deliverTouch(phase, id, viewPoint); });
}

void Director::queueCancelAllTouches() {
    post([this] {
        eventDispatcher_->cancelAllTouches();
        touches_.clear();
    });
}

void Director::post(std::function<void()> callback) {
    std::lock_guard lock(queueMutex_);
    queue_.push_back({std::move(callback)});
}

void Director::deliverQueuedEvents() {
    std::deque<QueuedEvent> events;
    {
        std::lock_guard lock(queueMutex_);
        events.swap(queue_);
    }
    for (QueuedEvent& event : events) event.callback();
}

void Director::deliverTouch(TouchPhase phase, int id, Vec2 viewPoint) {
    if (touchObserver_) touchObserver_(phase, id, viewPoint);
    switch (phase) {
        case TouchPhase::Began: {
            auto [it, inserted] = touches_.insert_or_assign(id, Touch(id, viewPoint));
            Touch touch = it->second;
            if (runningScene_) eventDispatcher_->dispatchTouchBegan(touch, *runningScene_);
            break;
        }
        case TouchPhase::Moved: {
            auto it = touches_.find(id);
            if (it == touches_.end()) return;
            it->second.moveTo(viewPoint);
            Touch touch = it->second;
            eventDispatcher_->dispatchTouchMoved(touch);
            break;
        }
        case TouchPhase::Ended:
        case TouchPhase::Cancelled: {
            auto it = touches_.find(id);
            if (it == touches_.end()) return;
            it->second.moveTo(viewPoint);
            Touch touch = it->second;
            touches_.erase(it);
            if (phase == TouchPhase::Ended) {
                eventDispatcher_->dispatchTouchEnded(touch);
            } else {
                eventDispatcher_->cancelAllTouches();
            }
            break;
        }
    }
}

}  // namespace platform
