#pragma once
// Names one run of an action on a node, as `Node::runAction` hands it back.
// It never dangles: once that run is over (finished, stopped, or its node
// gone) the handle names nothing, and stopping it does nothing, whatever
// runs now. An empty handle stands for a run that was refused.

#include <cstdint>

namespace platform {

class ActionHandle {
  public:
    ActionHandle() = default;

    explicit operator bool() const { return run_ != 0; }
    bool operator==(const ActionHandle&) const = default;

  private:
    friend class ActionManager;
    explicit ActionHandle(uint64_t run) : run_(run) {}

    uint64_t run_ = 0;
};

}  // namespace platform
