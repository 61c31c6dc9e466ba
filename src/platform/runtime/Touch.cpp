/*
 * Converts a touch's view position to design coordinates through the Director.
 */
#include "platform/runtime/Touch.h"

#include "platform/runtime/Director.h"

namespace platform {

Vec2 Touch::location() const {
    return Director::instance().convertToGL(current_);
}

}  // namespace platform
