#pragma once
// Steps every running action once per frame, node by node in the order the
// nodes first got an action, each node's actions in the order they started.
// An action added during frame N is first stepped in frame N + 1.

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/action/Action.h"
#include "platform/nodes/Node.h"

namespace platform {

class ActionManager {
  public:
    ActionManager() = default;
    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;
    ~ActionManager();

    void addAction(Ref<Action> action, Node* target, uint64_t frame);
    void removeAction(Action* action);
    void removeActionByTag(int tag, Node* target);
    void removeAllActionsFromTarget(Node* target);
    Action* getActionByTag(int tag, const Node* target) const;
    size_t numberOfRunningActions(const Node* target) const;
    void pauseTarget(Node* target);
    void resumeTarget(Node* target);

    // Steps the actions of running nodes that were added before `frame`.
    void update(double dt, uint64_t frame);
    // Stops everything; used when the director shuts down.
    void clear();

  private:
    struct Slot {
        Ref<Action> action;
        uint64_t startFrame = 0;
        bool paused = false;
    };
    struct Entry {
        Ref<Node> target;
        std::vector<Slot> slots;
    };

    Entry* find(const Node* target);
    const Entry* find(const Node* target) const;
    void stopSlot(Slot& slot);
    void compact();

    std::vector<Entry> entries_;
    std::unordered_map<const Node*, size_t> indexByTarget_;
    bool needsCompaction_ = false;
    int updating_ = 0;
};

}  // namespace platform
