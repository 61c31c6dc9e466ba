// A particle plist, read from its text and from a file, then its emitter
// played for a second of frames: its pool bounds the particles alive.

#include "EngineStage.h"
#include "FuzzTargets.h"
#include "ScratchFolder.h"
#include "platform/widgets/ParticleSystem.h"

namespace fuzz {

using namespace platform;

namespace {
// As many as the loader lets a plist ask for.
constexpr int kMostParticles = 100000;
}  // namespace

std::string runParticlePlist(std::string_view input) {
    std::string error;
    std::optional<ParticleDefinition> definition =
        ParticleDefinition::fromText(std::string(input), KELVARA_SOURCE_DIR "/assets/res", error);
    if (!definition) return error.empty() ? "refused without saying why" : "";
    if (definition->maxParticles < 0 || definition->maxParticles > kMostParticles) {
        return "a pool of " + std::to_string(definition->maxParticles) + " particles";
    }

    EngineStage stage;
    auto emitter = ParticleSystem::create(ScratchFolder::instance().write("emitter.plist", input));
    if (emitter->definition().maxParticles != definition->maxParticles) {
        return "the file and its text give different pools";
    }
    stage.scene().addChild(emitter);
    for (int frame = 0; frame < 60 && stage.problem().empty(); ++frame) {
        stage.stepFrames(1);
        if (emitter->particleCount() > definition->maxParticles) {
            return std::to_string(emitter->particleCount()) + " particles in a pool of " +
                   std::to_string(definition->maxParticles);
        }
    }
    return stage.problem();
}

}  // namespace fuzz
