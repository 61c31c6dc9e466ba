// A skeleton JSON file: parsed, checked for the promises the pose relies on,
// then loaded with the shipped reward box atlas and played.

#include "EngineStage.h"
#include "FuzzTargets.h"
#include "ScratchFolder.h"
#include "SkeletonChecks.h"
#include "SkeletonPlayback.h"

namespace fuzz {

using namespace platform;

std::string runSkeletonJson(std::string_view input) {
    std::string error;
    std::optional<SkeletonData> data = SkeletonData::parse(std::string(input), 1, "fuzz", error);
    if (!data) return error.empty() ? "refused without saying why" : "";
    if (std::string problem = checkSkeleton(*data); !problem.empty()) return problem;

    EngineStage stage;
    std::string path = ScratchFolder::instance().write("skeleton.json", input);
    Ref<SkeletonNode> node = SkeletonNode::createWithFile(path, "box.atlas");
    if (node->isEmpty()) return "the parsed skeleton did not load from its file";
    return playEveryAnimation(stage, *node);
}

}  // namespace fuzz
