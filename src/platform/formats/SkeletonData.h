#pragma once
// A skeleton as its JSON file describes it: bones (parents first), slots in
// draw order, the default skin's region attachments, and animations made of
// keyframed bone translate / rotate / scale timelines and slot attachment /
// colour timelines. Angles are in degrees counter-clockwise, y points up.

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace platform {

struct BoneData {
    std::string name;
    int parent = -1;  // index of an earlier bone, or -1 for the root
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1, length = 0;
};

struct SlotData {
    std::string name;
    int bone = 0;
    std::string attachment;  // shown in the setup pose; empty for none
    float color[4] = {1, 1, 1, 1};
};

struct RegionAttachmentData {
    std::string path;  // the atlas region: the "path" or else the attachment's name
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1, width = 0, height = 0;
};

// A keyframe holds up to four values; it holds them until the next key
// when stepped, and is blended linearly into the next one otherwise.
struct Keyframe {
    float time = 0;
    float values[4] = {};
    bool stepped = false;
};

struct BoneTimeline {
    enum class Kind { Translate, Rotate, Scale };
    int bone = 0;
    Kind kind = Kind::Translate;
    std::vector<Keyframe> keys;  // in time order
};

struct SlotColorTimeline {
    int slot = 0;
    std::vector<Keyframe> keys;  // red, green, blue, alpha from 0 to 1
};

struct AttachmentKey {
    float time = 0;
    std::string name;  // empty hides the slot
};

struct SlotAttachmentTimeline {
    int slot = 0;
    std::vector<AttachmentKey> keys;
};

struct AnimationData {
    std::string name;
    float duration = 0;  // the time of the last key
    std::vector<BoneTimeline> bones;
    std::vector<SlotColorTimeline> colors;
    std::vector<SlotAttachmentTimeline> attachments;
};

struct SkeletonData {
    std::vector<BoneData> bones;
    std::vector<SlotData> slots;
    // Per slot: attachment name to its region attachment.
    std::vector<std::map<std::string, RegionAttachmentData>> skin;
    std::vector<AnimationData> animations;

    // Lengths and positions are multiplied by `scale`. Parts that are not
    // drawn or played here (meshes, other skins, shear, events, blend modes) are skipped
    // with one log line naming `source`. Nullopt with the reason in `error`
    // for a file that is not a skeleton.
    static std::optional<SkeletonData> parse(const std::string& json, float scale,
                                             const std::string& source, std::string& error);

    int findBone(const std::string& name) const;
    int findSlot(const std::string& name) const;
    const AnimationData* findAnimation(const std::string& name) const;
};

}  // namespace platform
