#include "platform/action/ActionManager.h"

#include <algorithm>

#include "platform/runtime/Log.h"

namespace platform {

ActionManager::~ActionManager() {
    clear();
}

ActionManager::Entry* ActionManager::find(const Node* target) {
    auto it = indexByTarget_.find(target);
    return it == indexByTarget_.end() ? nullptr : &entries_[it->second];
}

const ActionManager::Entry* ActionManager::find(const Node* target) const {
    auto it = indexByTarget_.find(target);
    return it == indexByTarget_.end() ? nullptr : &entries_[it->second];
}

ActionHandle ActionManager::addAction(Ref<Action> action, Node* target, uint64_t frame) {
    if (!action || !target) return {};
    if (running_.count(action.get())) {
        // Started again, it would leave its first node half-way and step
        // twice a frame.
        log("runAction: the action is already running; run a clone of it instead");
        return {};
    }
    Entry* entry = find(target);
    if (!entry) {
        indexByTarget_[target] = entries_.size();
        entries_.push_back({target, {}});
        entry = &entries_.back();
    }
    uint64_t run = ++lastRun_;
    entry->slots.push_back({action, run, frame, false});
    targetOfRun_[run] = target;
    running_.insert(action.get());
    action->startWithTarget(target);
    return ActionHandle(run);
}

void ActionManager::stopSlot(Slot& slot) {
    if (!slot.action) return;
    // The action may be stepping right now; keep it alive through its stop.
    Ref<Action> action = std::move(slot.action);
    targetOfRun_.erase(slot.run);
    running_.erase(action.get());
    needsCompaction_ = true;
    action->stop();
}

void ActionManager::removeAction(ActionHandle run, const Node* target) {
    auto found = targetOfRun_.find(run.run_);
    if (found == targetOfRun_.end() || found->second != target) return;
    if (Entry* entry = find(found->second)) {
        for (Slot& slot : entry->slots) {
            if (slot.action && slot.run == run.run_) {
                stopSlot(slot);
                break;
            }
        }
    }
    if (!updating_) compact();
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    if (Entry* entry = find(target)) {
        for (size_t i = 0; i < entry->slots.size(); ++i) {
            if (entry->slots[i].action && entry->slots[i].action->tag() == tag) {
                stopSlot(entry->slots[i]);
                break;
            }
        }
    }
    if (!updating_) compact();
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    if (!find(target)) return;
    // Stopping can run code (a Blink restores visibility) but never adds to
    // this node's list mid-loop without a fresh lookup, so index each time.
    for (size_t i = 0;; ++i) {
        Entry* entry = find(target);
        if (!entry || i >= entry->slots.size()) break;
        stopSlot(entry->slots[i]);
    }
    if (!updating_) compact();
}

void ActionManager::forgetTarget(Node* target) {
    removeAllActionsFromTarget(target);
    // While a frame steps, the entry waits for compaction: nothing may reach
    // the node through it, and a new node at the same address starts afresh.
    if (Entry* entry = find(target)) {
        entry->target = nullptr;
        indexByTarget_.erase(target);
    }
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    if (const Entry* entry = find(target)) {
        for (const Slot& slot : entry->slots) {
            if (slot.action && slot.action->tag() == tag) return slot.action.get();
        }
    }
    return nullptr;
}

size_t ActionManager::numberOfRunningActions(const Node* target) const {
    const Entry* entry = find(target);
    if (!entry) return 0;
    return static_cast<size_t>(std::count_if(entry->slots.begin(), entry->slots.end(),
                                             [](const Slot& slot) { return bool(slot.action); }));
}

void ActionManager::pauseTarget(Node* target) {
    if (Entry* entry = find(target)) {
        for (Slot& slot : entry->slots) slot.paused = true;
    }
}

void ActionManager::resumeTarget(Node* target) {
    if (Entry* entry = find(target)) {
        for (Slot& slot : entry->slots) slot.paused = false;
    }
}

void ActionManager::update(double dt, uint64_t frame) {
    ++updating_;
    // Entries and slots may be appended while stepping; index, never hold
    // references across a step.
    for (size_t e = 0; e < entries_.size(); ++e) {
        if (!entries_[e].target || !entries_[e].target->isRunning()) continue;
        for (size_t s = 0; s < entries_[e].slots.size(); ++s) {
            Node* target = entries_[e].target;
            if (!target) break;
            Slot& slot = entries_[e].slots[s];
            if (!slot.action || slot.paused || slot.startFrame >= frame) continue;
            // The step may take the node from its last owner or stop this
            // action; both live until it returns.
            Ref<Node> keepTarget(target);
            Ref<Action> action = slot.action;
            action->step(dt);
            if (action->isDone()) {
                Slot& after = entries_[e].slots[s];
                if (after.action == action) stopSlot(after);
            }
        }
    }
    --updating_;
    compact();
}

void ActionManager::compact() {
    if (!needsCompaction_ || updating_) return;
    needsCompaction_ = false;
    // Releasing the last action of a kind can run code that reaches this
    // manager: move the dead entries out before they are dropped.
    std::vector<Entry> dead;
    std::vector<Entry> live;
    live.reserve(entries_.size());
    for (Entry& entry : entries_) {
        std::erase_if(entry.slots, [](const Slot& slot) { return !slot.action; });
        (entry.slots.empty() || !entry.target ? dead : live).push_back(std::move(entry));
    }
    // A node's stopping actions may have started another on it as it went.
    for (Entry& entry : dead) {
        for (Slot& slot : entry.slots) {
            targetOfRun_.erase(slot.run);
            running_.erase(slot.action.get());
        }
    }
    entries_ = std::move(live);
    indexByTarget_.clear();
    for (size_t i = 0; i < entries_.size(); ++i) indexByTarget_[entries_[i].target] = i;
    dead.clear();
}

void ActionManager::clear() {
    while (!entries_.empty()) {
        for (size_t e = 0; e < entries_.size(); ++e) {
            for (size_t s = 0; s < entries_[e].slots.size(); ++s) stopSlot(entries_[e].slots[s]);
        }
        compact();
    }
}

}  // namespace platform
