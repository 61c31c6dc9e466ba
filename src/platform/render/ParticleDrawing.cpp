// How a particle emitter draws its living particles: one turned, shaded
// square each, all in one batch of triangles.

#include <cmath>

#include "platform/base/Degrees.h"
#include "platform/render/Renderer.h"
#include "platform/render/VertexShade.h"
#include "platform/widgets/ParticleSystem.h"

namespace platform {

void ParticleSystem::draw(Renderer& renderer, const AffineTransform& toWorld, float opacity) {
    if (particles_.empty()) return;
    vertices_.clear();
    indices_.clear();
    Color3 tint = color();
    for (const Particle& p : particles_) {
        if (p.size <= 0) continue;
        float half = p.size / 2;
        float c = std::cos(radians(p.rotation));
        float s = std::sin(radians(p.rotation));
        Color4 shade = vertexShade(p.color, tint, opacity);
        // Corners counter-clockwise from bottom-left; rotation turns clockwise.
        const Vec2 corners[4] = {{-half, -half}, {half, -half}, {half, half}, {-half, half}};
        const Vec2 texCoords[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
        int base = static_cast<int>(vertices_.size());
        for (int k = 0; k < 4; ++k) {
            Vec2 turned{c * corners[k].x + s * corners[k].y, -s * corners[k].x + c * corners[k].y};
            vertices_.push_back({toWorld.apply(p.position + turned), shade, texCoords[k]});
        }
        indices_.insert(indices_.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    if (!indices_.empty()) renderer.drawTriangles(picture_, vertices_, indices_);
}

}  // namespace platform
