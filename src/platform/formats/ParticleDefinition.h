#pragma once
// What a gravity-mode emitter does, read from a particle plist: its pool,
// birth rate and duration, and each particle's life, motion, size, colour
// and spin as a base value and a variance (drawn from base ± variance).

#include <optional>
#include <string>

#include "platform/base/Geometry.h"

namespace platform {

struct Varying {
    float base = 0;
    float variance = 0;
};

struct ColorVarying {
    Varying r, g, b, a;  // channels from 0 to 1
};

struct ParticleDefinition {
    // A finish size of -1 keeps every particle at its start size.
    static constexpr float kFinishSizeOfStart = -1;
    // A duration of -1 emits until stopped.
    static constexpr float kForever = -1;

    int maxParticles = 0;
    float duration = kForever;
    float emissionRate = 0;  // particles per second
    Varying lifespan;        // seconds
    Varying angle;           // degrees, counter-clockwise from +x
    Varying speed;           // units per second
    Vec2 gravity;
    Varying radialAcceleration;
    Varying tangentialAcceleration;
    Varying startSize;
    Varying finishSize{kFinishSizeOfStart, 0};
    ColorVarying startColor;
    ColorVarying finishColor;
    Vec2 sourcePositionVariance;
    Varying rotationStart;  // degrees, clockwise
    Varying rotationEnd;
    // Resolved full path of the particle picture; empty draws plain squares.
    std::string texturePath;

    // Reads `plistFile` (through the search paths); nullopt, after one log
    // line saying why, when it is missing or not a gravity-mode emitter.
    static std::optional<ParticleDefinition> fromPlist(const std::string& plistFile);
    // The same from the text of a plist; `folder` is where its picture is looked for first.
    static std::optional<ParticleDefinition> fromText(const std::string& xml,
                                                      const std::string& folder,
                                                      std::string& error);
};

}  // namespace platform
