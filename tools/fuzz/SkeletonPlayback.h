#pragma once
// Plays every animation of a skeleton node (the first few of a big file) on
// two tracks for a quarter of a second each, queueing more as tracks
// complete, and draws every frame; the stage's renderer checks what it draws.

#include <string>

#include "EngineStage.h"
#include "platform/widgets/SkeletonNode.h"

namespace fuzz {

// What went wrong while playing; "" when nothing did.
std::string playEveryAnimation(EngineStage& stage, platform::SkeletonNode& node);

}  // namespace fuzz
