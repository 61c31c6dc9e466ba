#include "platform/action/ActionManager.h"

#include <algorithm>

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

void ActionManager::addAction(Ref<Action> action, Node* target, uint64_t frame) {
    if (!action || !target) return;
    Entry* entry = find(target);
    if (!entry) {
        indexByTarget_[target] = entries_.size();
        entries_.push_back({Ref<Node>(target), {}});
        entry = &entries_.back();
    }
    entry->slots.push_back({action, frame, false});
    action->startWithTarget(target);
}

void ActionManager::stopSlot(Slot& slot) {
    if (!slot.action) return;
    // The action may be stepping right now; keep it alive through its stop.
    Ref<Action> action = std::move(slot.action);
    needsCompaction_ = true;
    action->stop();
}

void ActionManager::removeAction(Action* action) {
    if (!action || !action->target()) return;
    if (Entry* entry = find(action->target())) {
        for (size_t i = 0; i < entry->slots.size(); ++i) {
            if (entry->slots[i].action.get() == action) {
                stopSlot(entry->slots[i]);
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
        if (!entries_[e].target->isRunning()) continue;
        for (size_t s = 0; s < entries_[e].slots.size(); ++s) {
            Slot& slot = entries_[e].slots[s];
            if (!slot.action || slot.paused || slot.startFrame >= frame) continue;
            // The step may stop this action (its target removed, say), which
            // releases the slot's reference; the action lives until it returns.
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
    // Releasing the last reference to a node can run its destructor, which
    // must not see this container half-edited: move the dead entries out first.
    std::vector<Entry> dead;
    std::vector<Entry> live;
    live.reserve(entries_.size());
    for (Entry& entry : entries_) {
        std::erase_if(entry.slots, [](const Slot& slot) { return !slot.action; });
        (entry.slots.empty() ? dead : live).push_back(std::move(entry));
    }
    entries_ = std::move(live);
    indexByTarget_.clear();
    for (size_t i = 0; i < entries_.size(); ++i) indexByTarget_[entries_[i].target.get()] = i;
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
