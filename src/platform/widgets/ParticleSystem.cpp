/*
 * Simulates short-lived particles whose start values and rates of change are drawn once, at birth,
 * from the ranges of a definition. Each update() first emits what is due, then ages and moves all
 * particles, so a newborn already loses one step of its life in the update that created it.
 * Emission ends by duration or stopSystem(), and resetSystem() starts it again; particles already
 * alive keep moving either way until their time runs out or a reset clears them.
 */
#include "platform/widgets/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/base/Degrees.h"
#include "platform/formats/TextureCache.h"
#include "platform/runtime/Random.h"

namespace platform {

namespace {

// Uniform in [-1, 1).
float randomMinus1To1() {
    return Random::random01() * 2.0f - 1.0f;
}

float sample(const Varying& v) {
    return v.base + v.variance * randomMinus1To1();
}

}  // namespace

Ref<ParticleSystem> ParticleSystem::create(const std::string& plistFile) {
    auto system = make<ParticleSystem>();
    if (auto definition = ParticleDefinition::fromPlist(plistFile)) {
        system->setDefinition(*definition);
    }
    return system;
}

ParticleSystem::ParticleSystem() {
    scheduleUpdate();
}

void ParticleSystem::setDefinition(const ParticleDefinition& definition) {
    definition_ = definition;
    picture_ = definition_.texturePath.empty()
                   ? nullptr
                   : TextureCache::instance().load(definition_.texturePath);
    // Reserving the full capacity up front keeps emit() from reallocating while the system runs.
    particles_.reserve(static_cast<size_t>(definition_.maxParticles));
    active_ = definition_.maxParticles > 0;
}

void ParticleSystem::stopSystem() {
    active_ = false;
    emitCounter_ = 0;
}

void ParticleSystem::resetSystem() {
    particles_.clear();
    elapsed_ = 0;
    emitCounter_ = 0;
    active_ = definition_.maxParticles > 0;
}

void ParticleSystem::update(float dt) {
    const int capacity = definition_.maxParticles;
    if (active_) {
        if (definition_.emissionRate > 0) {
            float interval = 1.0f / definition_.emissionRate;
            // Time is not saved up while the system is full; otherwise a burst would follow as
            // soon as particles died.
            if (particleCount() < capacity) emitCounter_ += dt;
            // The remainder carries over to the next update: at a rate of 10 the interval is 0.1
            // s, so a step of 0.25 s emits two particles and keeps 0.05 s.
            while (particleCount() < capacity && emitCounter_ > interval) {
                emit();
                emitCounter_ -= interval;
            }
        }
        elapsed_ += dt;
        // Checked after emitting, so the step that passes the duration still emits its share.
        if (definition_.duration != ParticleDefinition::kForever &&
            elapsed_ > definition_.duration) {
            stopSystem();
        }
    }

    for (size_t i = 0; i < particles_.size();) {
        Particle& particle = particles_[i];
        particle.timeToLive -= dt;
        if (particle.timeToLive > 0) {
            advance(particle, dt);
            ++i;
        } else {
            // The last particle fills the gap, which makes removal cheap but changes the order.
            // The index stays put so that the moved particle is aged in this step too.
            particle = particles_.back();
            particles_.pop_back();
        }
    }

    // This also holds for an emitter that never had a definition: with auto-removal set it leaves
    // its parent on its first update.
    if (!active_ && particles_.empty() && autoRemoveOnFinish_ && parent()) {
        // The parent's reference may be the last; the finished system stays
        // alive until this update returns.
        Ref<Node> keepAlive(this);
        removeFromParent();
    }
}

// The order of the random draws is part of the result: adding, dropping or swapping one changes
// every later particle for the same seed.
void ParticleSystem::emit() {
    const ParticleDefinition& d = definition_;
    Particle p;
    p.timeToLive = std::max(0.0f, sample(d.lifespan));
    p.position = {d.sourcePositionVariance.x * randomMinus1To1(),
                  d.sourcePositionVariance.y * randomMinus1To1()};

    const Varying* start[4] = {&d.startColor.r, &d.startColor.g, &d.startColor.b, &d.startColor.a};
    const Varying* finish[4] = {&d.finishColor.r, &d.finishColor.g, &d.finishColor.b,
                                &d.finishColor.a};
    float life = p.timeToLive;
    // A particle without life dies in the next step; it needs no deltas.
    auto perSecond = [life](float change) { return life > 0 ? change / life : 0.0f; };
    for (int c = 0; c < 4; ++c) {
        float from = std::clamp(sample(*start[c]), 0.0f, 1.0f);
        float to = std::clamp(sample(*finish[c]), 0.0f, 1.0f);
        p.color[c] = from;
        p.colorDelta[c] = perSecond(to - from);
    }

    p.size = std::max(0.0f, sample(d.startSize));
    // With this marker the size stays constant, and no random number is drawn for the finish.
    if (d.finishSize.base != ParticleDefinition::kFinishSizeOfStart) {
        p.sizeDelta = perSecond(std::max(0.0f, sample(d.finishSize)) - p.size);
    }
    p.rotation = sample(d.rotationStart);
    p.rotationDelta = perSecond(sample(d.rotationEnd) - p.rotation);

    float angle = radians(sample(d.angle));
    float speed = sample(d.speed);
    p.velocity = Vec2{std::cos(angle), std::sin(angle)} * speed;
    p.radialAcceleration = sample(d.radialAcceleration);
    p.tangentialAcceleration = sample(d.tangentialAcceleration);
    particles_.push_back(p);
}

void ParticleSystem::advance(Particle& p, float dt) const {
    // Radial acceleration pushes away from the emitter's origin, tangential
    // acceleration turns about it.
    Vec2 radial;
    // At the origin itself there is no outward direction, and dividing by the distance would fail.
    // At (3, 4) the outward direction is (0.6, 0.8) and the tangential one (-0.8, 0.6).
    if (float distance = p.position.length(); distance > 0) radial = p.position / distance;
    Vec2 tangential{-radial.y, radial.x};
    Vec2 acceleration =
        radial * p.radialAcceleration + tangential * p.tangentialAcceleration + definition_.gravity;
    p.velocity += acceleration * dt;
    // Uses the velocity just updated, so acceleration already shows in this step's movement.
    p.position += p.velocity * dt;
    for (int c = 0; c < 4; ++c) p.color[c] += p.colorDelta[c] * dt;
    p.size = std::max(0.0f, p.size + p.sizeDelta * dt);
    p.rotation += p.rotationDelta * dt;
}

}  // namespace platform
