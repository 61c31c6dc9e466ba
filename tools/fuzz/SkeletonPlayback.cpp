/*
 * Track 0 loops the animation under test while track 1 works through a queue that its own
 * completions lengthen.
 */
#include "SkeletonPlayback.h"

#include <algorithm>

namespace fuzz {

using namespace platform;

namespace {
constexpr size_t kMostAnimations = 4;
constexpr int kFramesEach = 15;
}  // namespace

std::string playEveryAnimation(EngineStage& stage, SkeletonNode& node) {
    if (node.isEmpty()) return "";
    stage.scene().addChild(&node);
    node.setCompleteListener([&node](int track, const std::string& animation) {
        // Queues from inside the node's own callback, so the queue changes while the node is being
        // stepped.
        if (track == 1) node.addAnimation(1, animation, false, 0.01f);
    });
    const std::vector<AnimationData>& animations = node.data()->animations;
    for (size_t i = 0; i < std::min(animations.size(), kMostAnimations); ++i) {
        const std::string& name = animations[i].name;
        if (!node.setAnimation(0, name, true)) return "cannot play its own animation " + name;
        node.addAnimation(1, name, false, 0.05f);
        node.addAnimation(1, animations.front().name, true);
        stage.stepFrames(kFramesEach);
        // A looping animation stays current until replaced, so nothing done on track 1 may have
        // moved track 0.
        if (node.currentAnimation(0) != name) return "track 0 left " + name;
    }
    // One last frame is drawn with no animation running.
    node.clearTracks();
    node.setToSetupPose();
    stage.stepFrames(1);
    return stage.problem();
}

}  // namespace fuzz
