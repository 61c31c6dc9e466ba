// How a skeleton draws its pose: each slot's attachment as a quad of its
// atlas page, carried by the slot's bone and shaded by the slot's colour.

#include "platform/render/Renderer.h"
#include "platform/render/VertexShade.h"
#include "platform/widgets/SkeletonNode.h"

namespace platform {

void SkeletonNode::draw(Renderer& renderer, const AffineTransform& toWorld, float opacity) {
    if (!pose_) return;
    Color3 tint = color();
    for (size_t slot = 0; slot < data_->slots.size(); ++slot) {
        int index = static_cast<int>(slot);
        const std::string& name = pose_->attachment(index);
        if (name.empty()) continue;
        auto it = quads_[slot].find(name);
        if (it == quads_[slot].end() || !it->second.picture) continue;
        const Quad& quad = it->second;
        AffineTransform toTarget = toWorld * pose_->boneToSkeleton(data_->slots[slot].bone);
        Color4 shade = vertexShade(pose_->color(index), tint, opacity);
        for (size_t k = 0; k < 4; ++k) {
            vertices_[k] = {toTarget.apply(quad.corners[k]), shade, quad.texCoords[k]};
        }
        renderer.drawTriangles(quad.picture, vertices_, indices_);
    }
}

}  // namespace platform
