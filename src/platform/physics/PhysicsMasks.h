#pragma once
// The three bit masks that decide how two bodies meet: a contact is reported
// when each body's category shares a bit with the other's contact-test mask,
// and may be resolved physically only when categories and collision masks
// agree both ways.

#include <cstdint>

namespace platform {

struct PhysicsMasks {
    // A fresh body belongs to every category, collides with everything and
    // reports nothing.
    uint32_t category = 0xFFFFFFFF;
    uint32_t contactTest = 0;
    uint32_t collision = 0xFFFFFFFF;

    bool reportsContactWith(const PhysicsMasks& other) const {
        return (category & other.contactTest) != 0 && (other.category & contactTest) != 0;
    }
    bool collidesWith(const PhysicsMasks& other) const {
        return (category & other.collision) != 0 && (other.category & collision) != 0;
    }
};

}  // namespace platform
