#pragma once
// The small kit every screen is built from: create-place-attach helpers for
// sprites, TTF labels and particle emitters, the two button effects, and the
// random float of the 48-bit generator.

#include <string>

#include "platform/base/Color.h"
#include "platform/base/Geometry.h"
#include "platform/nodes/Node.h"

namespace platform {
class Sprite;
class Label;
class ParticleSystem;
}  // namespace platform

// At exactly `position` (no window scaling), with tag and local z.
platform::Sprite* createSprite(platform::Node* parent, const std::string& fileName,
                               platform::Vec2 position, int tag, int z);
// No fixed dimensions, left/top alignment, scale 1.
platform::Label* createLabelWithTTF(platform::Node* parent, const std::string& text,
                                    const std::string& fontFile, platform::Vec2 position,
                                    float size, platform::Color3 color, int tag, int z);
platform::ParticleSystem* AddParticle(platform::Node* parent, const std::string& plistFile,
                                      platform::Vec2 position, bool stopped, bool autoRemove,
                                      int z);

// Squash to (1.0, 0.4) in 0.2 s, spring back to 1.0 in 0.4 s with a back-out ease.
void SmartJellyEffect(platform::Node* node);
// The endless pulse: scale to 1.1 in 0.2 s, back to 1.0 in 0.2 s.
void ScaleInOutEffect(platform::Node* node);

// min + r (max - min) with r = lrand48() / 2^31, in [min, max): the draws
// that round onto max give the float just below it.
float fgRangeRand(float min, float max);
