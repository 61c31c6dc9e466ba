#pragma once
// What a loaded skeleton promises the pose and the node that play it: every
// bone, slot and timeline index points at something that exists (parents
// before children), keys are in time order, and an animation lasts until
// its last key. The first broken promise, or "".

#include <string>

#include "platform/formats/SkeletonData.h"

namespace fuzz {

std::string checkSkeleton(const platform::SkeletonData& data);

}  // namespace fuzz
