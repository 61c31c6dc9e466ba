/*
 * Poses a skeleton in two stages: local values per bone and slot come from the setup pose and then
 * from animation timelines, and world transforms are composed from the bones' local values.
 * Applying an animation overwrites just what its timelines reach and leaves the rest as it was, so
 * values from an earlier animation persist until the setup pose is restored. Applying does not
 * refresh the world transforms, so these must be updated before they are read.
 */
#include "platform/formats/SkeletonPose.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace platform {

namespace {

// The key in force at `time` and how far it has blended into the next one;
// null before the first key.
const Keyframe* keyAt(const std::vector<Keyframe>& keys, float time, const Keyframe** next,
                      float* fraction) {
    if (keys.empty() || time < keys.front().time) return nullptr;
    // Finds the first key strictly later than time, so the one before it is in force. It exists
    // because time is not before the first key, and of several keys at the same time the last one
    // wins.
    auto after = std::upper_bound(keys.begin(), keys.end(), time,
                                  [](float t, const Keyframe& key) { return t < key.time; });
    const Keyframe* current = &*(after - 1);
    *next = nullptr;
    *fraction = 0;
    // Past the last key its values hold. The next key is strictly later, so the division is never
    // by zero: keys at 1 and 3 with time 1.5 give a fraction of 0.25.
    if (after != keys.end() && !current->stepped) {
        *next = &*after;
        *fraction = (time - current->time) / (after->time - current->time);
    }
    return current;
}

float valueAt(const Keyframe& key, const Keyframe* next, float fraction, int i) {
    if (!next) return key.values[i];
    return key.values[i] + (next->values[i] - key.values[i]) * fraction;
}

}  // namespace

AffineTransform localTransform(float x, float y, float rotation, float scaleX, float scaleY) {
    float radians = rotation * std::numbers::pi_v<float> / 180.0f;
    float c = std::cos(radians), s = std::sin(radians);
    // The first two numbers are the turned and scaled x axis, the next two the y axis. A rotation
    // of 90 with scaleX 2 and scaleY 1 gives about {0, 2, -1, 0, x, y}.
    return {c * scaleX, s * scaleX, -s * scaleY, c * scaleY, x, y};
}

SkeletonPose::SkeletonPose(const SkeletonData& data)
    : data_(data),
      bones_(data.bones.size()),
      world_(data.bones.size()),
      attachments_(data.slots.size()),
      colors_(data.slots.size()) {
    setToSetupPose();
}

void SkeletonPose::setToSetupPose() {
    for (size_t i = 0; i < bones_.size(); ++i) {
        const BoneData& b = data_.bones[i];
        bones_[i] = {b.x, b.y, b.rotation, b.scaleX, b.scaleY};
    }
    for (size_t i = 0; i < attachments_.size(); ++i) {
        attachments_[i] = data_.slots[i].attachment;
        std::copy(data_.slots[i].color, data_.slots[i].color + 4, colors_[i].begin());
    }
    updateWorldTransforms();
}

void SkeletonPose::apply(const AnimationData& animation, float time) {
    const Keyframe* next = nullptr;
    float fraction = 0;
    for (const BoneTimeline& timeline : animation.bones) {
        const Keyframe* key = keyAt(timeline.keys, time, &next, &fraction);
        if (!key) continue;
        const BoneData& setup = data_.bones[static_cast<size_t>(timeline.bone)];
        BonePose& pose = bones_[static_cast<size_t>(timeline.bone)];
        // Both values are read whatever the kind; a rotation uses just the first.
        float first = valueAt(*key, next, fraction, 0);
        float second = valueAt(*key, next, fraction, 1);
        switch (timeline.kind) {
            case BoneTimeline::Kind::Translate:
                pose.x = setup.x + first;
                pose.y = setup.y + second;
                break;
            case BoneTimeline::Kind::Rotate:
                pose.rotation = setup.rotation + first;
                break;
            case BoneTimeline::Kind::Scale:
                pose.scaleX = setup.scaleX * first;
                pose.scaleY = setup.scaleY * second;
                break;
        }
    }
    for (const SlotColorTimeline& timeline : animation.colors) {
        const Keyframe* key = keyAt(timeline.keys, time, &next, &fraction);
        if (!key) continue;
        // Colours replace the slot's colour outright, unlike bone values, which are combined with
        // the setup pose.
        auto& color = colors_[static_cast<size_t>(timeline.slot)];
        for (int i = 0; i < 4; ++i)
            color[static_cast<size_t>(i)] = valueAt(*key, next, fraction, i);
    }
    for (const SlotAttachmentTimeline& timeline : animation.attachments) {
        const auto& keys = timeline.keys;
        if (keys.empty() || time < keys.front().time) continue;
        auto after =
            std::upper_bound(keys.begin(), keys.end(), time,
                             [](float t, const AttachmentKey& key) { return t < key.time; });
        // Names cannot be blended, so the latest key reached holds until the next one.
        attachments_[static_cast<size_t>(timeline.slot)] = (after - 1)->name;
    }
}

void SkeletonPose::updateWorldTransforms() {
    for (size_t i = 0; i < bones_.size(); ++i) {
        const BonePose& b = bones_[i];
        AffineTransform local = localTransform(b.x, b.y, b.rotation, b.scaleX, b.scaleY);
        int parent = data_.bones[i].parent;
        // Reading the parent's world transform here relies on parents having smaller indices, so
        // that it already belongs to this pass.
        world_[i] = parent < 0 ? local : world_[static_cast<size_t>(parent)] * local;
    }
}

}  // namespace platform
