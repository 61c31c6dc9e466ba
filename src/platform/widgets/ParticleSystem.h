#pragma once
// A quad particle emitter described by a particle plist. Particles live in
// the emitter's own space (born around its origin, moving with it), drawn
// from the engine's seedable generator so that a seed replays exactly.

#include <string>
#include <vector>

#include "platform/formats/ParticleDefinition.h"
#include "platform/nodes/Node.h"
#include "platform/render/Renderer.h"

namespace platform {

struct Picture;

class ParticleSystem : public Node {
  public:
    // A missing or broken plist gives an empty, inactive emitter (logged).
    static Ref<ParticleSystem> create(const std::string& plistFile);
    ParticleSystem();

    // Emission stops; living particles play out their lives.
    void stopSystem();
    // Emission starts over and every living particle is gone.
    void resetSystem();
    bool isActive() const { return active_; }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    const ParticleDefinition& definition() const { return definition_; }

    // Once emission has stopped and the last particle died, the emitter
    // removes itself from its parent.
    void setAutoRemoveOnFinish(bool autoRemove) { autoRemoveOnFinish_ = autoRemove; }
    bool isAutoRemoveOnFinish() const { return autoRemoveOnFinish_; }

    void update(float dt) override;
    void draw(Renderer& renderer, const AffineTransform& toWorld, float opacity) override;

  private:
    struct Particle {
        Vec2 position;
        Vec2 velocity;
        float radialAcceleration = 0;
        float tangentialAcceleration = 0;
        float color[4] = {};
        float colorDelta[4] = {};
        float size = 0;
        float sizeDelta = 0;
        float rotation = 0;
        float rotationDelta = 0;
        float timeToLive = 0;
    };

    void setDefinition(const ParticleDefinition& definition);
    void emit();
    void advance(Particle& particle, float dt) const;

    ParticleDefinition definition_;
    const Picture* picture_ = nullptr;
    std::vector<Particle> particles_;
    bool active_ = false;
    bool autoRemoveOnFinish_ = false;
    float elapsed_ = 0;
    float emitCounter_ = 0;

    // Reused every frame so that drawing allocates nothing once warmed up.
    std::vector<Vertex> vertices_;
    std::vector<int> indices_;
};

}  // namespace platform
