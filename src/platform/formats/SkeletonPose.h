#pragma once
// The pose of one skeleton: each bone's local transform (the setup pose
// with animations applied on top) and its world transform in skeleton
// space, and each slot's attachment and colour.

#include <array>
#include <string>
#include <vector>

#include "platform/base/AffineTransform.h"
#include "platform/formats/SkeletonData.h"

namespace platform {

struct BonePose {
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
};

class SkeletonPose {
  public:
    // `data` must outlive the pose.
    explicit SkeletonPose(const SkeletonData& data);

    void setToSetupPose();
    // Sets what `animation`'s timelines hold at `time` (seconds from its
    // start): translation and rotation are added to the setup pose, scale
    // multiplies it. Before a timeline's first key the setup value stays.
    void apply(const AnimationData& animation, float time);
    // Composes the bones, parents first; call after changing the pose.
    void updateWorldTransforms();

    const BonePose& bone(int index) const { return bones_[static_cast<size_t>(index)]; }
    // Bone space to skeleton space.
    const AffineTransform& boneToSkeleton(int index) const {
        return world_[static_cast<size_t>(index)];
    }
    const std::string& attachment(int slot) const {
        return attachments_[static_cast<size_t>(slot)];
    }
    const float* color(int slot) const { return colors_[static_cast<size_t>(slot)].data(); }

  private:
    const SkeletonData& data_;
    std::vector<BonePose> bones_;
    std::vector<AffineTransform> world_;
    std::vector<std::string> attachments_;
    std::vector<std::array<float, 4>> colors_;
};

// Bone (or attachment) space to its parent's space: scale, then rotate
// counter-clockwise, then translate.
AffineTransform localTransform(float x, float y, float rotation, float scaleX, float scaleY);

}  // namespace platform
