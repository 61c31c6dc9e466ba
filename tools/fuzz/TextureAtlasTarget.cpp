// A text atlas: parsed (its pages looked for among the game's pictures),
// every region on one of its pages, then the shipped reward box skeleton
// loaded with it and played.

#include "EngineStage.h"
#include "FuzzTargets.h"
#include "ScratchFolder.h"
#include "SkeletonPlayback.h"
#include "platform/formats/TextureAtlas.h"

namespace fuzz {

using namespace platform;

std::string runTextureAtlas(std::string_view input) {
    EngineStage stage;
    std::string error;
    std::optional<TextureAtlas> atlas =
        TextureAtlas::parse(std::string(input), KELVARA_SOURCE_DIR "/assets/res", error);
    if (!atlas) return error.empty() ? "refused without saying why" : "";
    if (atlas->regions().empty()) return "an atlas without regions";
    for (const AtlasRegion& region : atlas->regions()) {
        if (region.page < 0 || static_cast<size_t>(region.page) >= atlas->pages().size()) {
            return "region " + region.name + " is on page " + std::to_string(region.page);
        }
    }

    std::string path = ScratchFolder::instance().write("fuzzed.atlas", input);
    Ref<SkeletonNode> node = SkeletonNode::createWithFile("box.json", path);
    if (node->isEmpty()) return "the parsed atlas did not load from its file";
    return playEveryAnimation(stage, *node);
}

}  // namespace fuzz
