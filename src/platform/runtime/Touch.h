#pragma once
// One finger's touch as the listeners see it. Locations are kept in view
// coordinates (window pixels, y down) as they arrive and converted to the
// design space (y up) on request.

#include "platform/base/Geometry.h"

namespace platform {

class Touch {
  public:
    Touch(int id, Vec2 viewLocation) : id_(id), start_(viewLocation), current_(viewLocation) {}

    int id() const { return id_; }
    Vec2 locationInView() const { return current_; }
    Vec2 startLocationInView() const { return start_; }
    // The current location in design coordinates (Director::convertToGL).
    Vec2 location() const;

    void moveTo(Vec2 viewLocation) { current_ = viewLocation; }

  private:
    int id_;
    Vec2 start_;
    Vec2 current_;
};

// What a listener is handed along with the touch; stopping propagation
// keeps the listeners behind from being asked about this touch.
class Event {
  public:
    void stopPropagation() { stopped_ = true; }
    bool isStopped() const { return stopped_; }

  private:
    bool stopped_ = false;
};

}  // namespace platform
