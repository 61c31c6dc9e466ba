#pragma once
// Steps every running action once per frame, node by node in the order the
// nodes first got an action, each node's actions in the order they started.
// An action added during frame N is first stepped in frame N + 1. An action
// runs once at a time: starting it again while it runs, on its node or on
// another, is refused (run a clone). The manager keeps the actions alive,
// not their nodes: a node lets go of its actions when it is cleaned up or
// released for good.

#include <cstdint>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/action/Action.h"
#include "platform/action/ActionHandle.h"
#include "platform/nodes/Node.h"

namespace platform {

class ActionManager {
  public:
    ActionManager() = default;
    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;
    ~ActionManager();

    // An empty handle, with a log line, when the run is refused.
    ActionHandle addAction(Ref<Action> action, Node* target, uint64_t frame);
    // Only a run on `target` is stopped.
    void removeAction(ActionHandle run, const Node* target);
    void removeActionByTag(int tag, Node* target);
    void removeAllActionsFromTarget(Node* target);
    // The node is going away: its actions stop and its place is forgotten.
    void forgetTarget(Node* target);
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
        uint64_t run = 0;
        uint64_t startFrame = 0;
        bool paused = false;
    };
    struct Entry {
        // Null once the node has gone; the entry is dropped at compaction.
        Node* target = nullptr;
        std::vector<Slot> slots;
    };

    Entry* find(const Node* target);
    const Entry* find(const Node* target) const;
    void stopSlot(Slot& slot);
    void compact();

    std::vector<Entry> entries_;
    std::unordered_map<const Node*, size_t> indexByTarget_;
    // Each run by its number, and the actions running now.
    std::unordered_map<uint64_t, const Node*> targetOfRun_;
    std::unordered_set<const Action*> running_;
    uint64_t lastRun_ = 0;
    bool needsCompaction_ = false;
    int updating_ = 0;
};

}  // namespace platform
