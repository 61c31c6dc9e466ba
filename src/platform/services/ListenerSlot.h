#pragma once
// The listener of an ad network as its queued callbacks see it. Callbacks
// are posted to the frame loop and delivered in step 2 of the next frame;
// each reaches the listener set at delivery time, so one removed in the
// meantime (the continue offer removes itself after the reward) gets
// nothing more. The slot outlives its network for callbacks still queued.

#include <functional>
#include <memory>

#include "platform/runtime/Director.h"

namespace platform {

template <typename Listener>
class ListenerSlot {
  public:
    // Not owned.
    void set(Listener* listener) { *slot_ = listener; }
    Listener* get() const { return *slot_; }

    void post(std::function<void(Listener&)> callback) const {
        Director::instance().post([slot = slot_, callback = std::move(callback)] {
            if (*slot) callback(**slot);
        });
    }

  private:
    std::shared_ptr<Listener*> slot_ = std::make_shared<Listener*>(nullptr);
};

}  // namespace platform
