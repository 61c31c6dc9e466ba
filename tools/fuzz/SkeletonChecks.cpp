/*
 * Walks a skeleton and returns the first broken rule as text, or "" when all hold. Bones come
 * first, then slots and the skin, then the three timeline lists of each animation, which share one
 * key check. Indices are only compared with list sizes here, so a bad one is reported without
 * being followed.
 */
#include "SkeletonChecks.h"

#include <cmath>

namespace fuzz {

using namespace platform;

namespace {

// The sign is tested before the cast, which would turn -1 into a huge number.
bool inRange(int index, size_t size) {
    return index >= 0 && static_cast<size_t>(index) < size;
}

// Equal times pass: with a duration of 0.5, keys at 0, 0.5 and 0.5 are fine and one at 0.6 is not.
// NaN has to be caught first, because it compares false in the two later tests.
template <class Key>
std::string checkKeys(const std::vector<Key>& keys, float duration, const std::string& where) {
    for (size_t i = 0; i < keys.size(); ++i) {
        if (!std::isfinite(keys[i].time) || keys[i].time < 0) return where + ": a bad key time";
        if (i > 0 && keys[i].time < keys[i - 1].time) return where + ": keys out of order";
        if (keys[i].time > duration) return where + ": a key after the animation's end";
    }
    return "";
}

}  // namespace

std::string checkSkeleton(const SkeletonData& data) {
    if (data.bones.empty()) return "no bones";
    for (size_t i = 0; i < data.bones.size(); ++i) {
        int parent = data.bones[i].parent;
        // Passing i as the size demands that a parent comes before its child: bone 2 may name 0, 1
        // or -1 for none.
        if (parent != -1 && !inRange(parent, i)) return "bone " + std::to_string(i) + "'s parent";
    }
    for (const SlotData& slot : data.slots) {
        if (!inRange(slot.bone, data.bones.size())) return "slot " + slot.name + "'s bone";
    }
    if (data.skin.size() != data.slots.size()) return "the skin does not cover the slots";
    for (const AnimationData& animation : data.animations) {
        const std::string& name = animation.name;
        if (!std::isfinite(animation.duration) || animation.duration < 0) {
            return name + ": a bad duration";
        }
        std::string problem;
        for (const BoneTimeline& timeline : animation.bones) {
            if (!inRange(timeline.bone, data.bones.size())) return name + ": a timeline's bone";
            if (!(problem = checkKeys(timeline.keys, animation.duration, name)).empty())
                return problem;
        }
        for (const SlotColorTimeline& timeline : animation.colors) {
            if (!inRange(timeline.slot, data.slots.size())) return name + ": a colour's slot";
            if (!(problem = checkKeys(timeline.keys, animation.duration, name)).empty())
                return problem;
        }
        for (const SlotAttachmentTimeline& timeline : animation.attachments) {
            if (!inRange(timeline.slot, data.slots.size())) return name + ": an attachment's slot";
            if (!(problem = checkKeys(timeline.keys, animation.duration, name)).empty())
                return problem;
        }
    }
    return "";
}

}  // namespace fuzz
