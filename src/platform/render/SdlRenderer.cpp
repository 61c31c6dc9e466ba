#include "platform/render/SdlRenderer.h"

#include <algorithm>
#include <cmath>

#include "platform/formats/TextureCache.h"
#include "platform/render/GeneratedPicture.h"
#include "platform/runtime/Director.h"
#include "platform/runtime/Log.h"

namespace platform {

namespace {

// SDL 2.26's software rasteriser maps a texture wrongly across triangles of
// about a thousand pixels and more (a full-screen picture shows a shifted
// copy in one half), so the software targets draw big textured triangles as
// smaller ones. Affine mapping makes the split exact.
constexpr float kLongestSoftwareEdge = 512;

float longestEdge(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c) {
    auto length = [](const SDL_Vertex& p, const SDL_Vertex& q) {
        return std::hypot(p.position.x - q.position.x, p.position.y - q.position.y);
    };
    return std::max({length(a, b), length(b, c), length(c, a)});
}

SDL_Vertex midpoint(const SDL_Vertex& a, const SDL_Vertex& b) {
    auto average = [](Uint8 x, Uint8 y) { return static_cast<Uint8>((x + y + 1) / 2); };
    return {{(a.position.x + b.position.x) / 2, (a.position.y + b.position.y) / 2},
            {average(a.color.r, b.color.r), average(a.color.g, b.color.g),
             average(a.color.b, b.color.b), average(a.color.a, b.color.a)},
            {(a.tex_coord.x + b.tex_coord.x) / 2, (a.tex_coord.y + b.tex_coord.y) / 2}};
}

// Appends the triangle, split until no edge is longer than the software
// renderer maps right, with vertices of their own (none shared).
void appendSplit(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c,
                 std::vector<SDL_Vertex>& vertices, std::vector<int>& indices) {
    if (longestEdge(a, b, c) <= kLongestSoftwareEdge) {
        for (const SDL_Vertex* v : {&a, &b, &c}) {
            indices.push_back(static_cast<int>(vertices.size()));
            vertices.push_back(*v);
        }
        return;
    }
    SDL_Vertex ab = midpoint(a, b), bc = midpoint(b, c), ca = midpoint(c, a);
    appendSplit(a, ab, ca, vertices, indices);
    appendSplit(ab, b, bc, vertices, indices);
    appendSplit(ca, bc, c, vertices, indices);
    appendSplit(ab, bc, ca, vertices, indices);
}

}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer) : renderer_(renderer) {
    if (!renderer_) return;
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_RendererInfo info;
    software_ =
        SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

SdlRenderer::~SdlRenderer() {
    destroyRenderer();
}

void SdlRenderer::destroyRenderer() {
    if (!renderer_) return;
    for (auto& [key, entry] : textures_) {
        if (entry.texture) SDL_DestroyTexture(entry.texture);
    }
    textures_.clear();
    SDL_DestroyRenderer(renderer_);
    renderer_ = nullptr;
}

Size SdlRenderer::pixelSize() const {
    int width = 0, height = 0;
    if (renderer_) SDL_GetRendererOutputSize(renderer_, &width, &height);
    return {static_cast<float>(width), static_cast<float>(height)};
}

void SdlRenderer::beginFrame() {
    ++frame_;
    Size pixels = pixelSize();
    const Director& director = Director::instance();
    Size design = director.designResolutionSize();
    scaleX_ = design.width > 0 ? pixels.width / design.width : 1;
    scaleY_ = director.resolutionPolicy() == ResolutionPolicy::ExactFit && design.height > 0
                  ? pixels.height / design.height
                  : scaleX_;
    pixelHeight_ = pixels.height;
    if (!clips_.empty()) {
        log("renderer: %zu clip(s) left open by the last frame", clips_.size());
        clips_.clear();
    }
    if (!renderer_) return;
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
}

void SdlRenderer::endFrame() {
    flush();
    releaseUnusedGeneratedTextures();
}

SDL_FPoint SdlRenderer::toPixels(Vec2 p) const {
    return {p.x * scaleX_, pixelHeight_ - p.y * scaleY_};
}

void SdlRenderer::drawTriangles(const Picture* picture, const std::vector<Vertex>& vertices,
                                const std::vector<int>& indices) {
    if (!renderer_ || vertices.empty() || indices.empty()) return;
    if (!clips_.empty() && SDL_RectEmpty(&clips_.back())) return;
    SDL_Texture* texture = nullptr;
    if (picture) {
        texture = textureFor(*picture);
        if (!texture) return;
    }
    int count = static_cast<int>(vertices.size());
    if (indices.size() % 3 != 0 ||
        std::any_of(indices.begin(), indices.end(), [&](int i) { return i < 0 || i >= count; })) {
        log("renderer: %zu indices do not make triangles of %d vertices; dropped", indices.size(),
            count);
        return;
    }
    if (texture && software_ && copyUprightQuad(texture, *picture, vertices, indices)) return;
    if (texture != batchTexture_) {
        flush();
        batchTexture_ = texture;
    }
    auto toSdl = [this](const Vertex& v) {
        return SDL_Vertex{toPixels(v.position),
                          {v.color.r, v.color.g, v.color.b, v.color.a},
                          {v.texCoord.x, v.texCoord.y}};
    };
    if (texture && software_) {
        bool large = false;
        for (size_t i = 0; i + 2 < indices.size() && !large; i += 3) {
            large = longestEdge(toSdl(vertices[size_t(indices[i])]),
                                toSdl(vertices[size_t(indices[i + 1])]),
                                toSdl(vertices[size_t(indices[i + 2])])) > kLongestSoftwareEdge;
        }
        // SDL's software renderer blits pairs of triangles that share two
        // indices and form an upright rectangle, and gets a quarter-turned
        // picture wrong half of the time; the unshared vertices of a split
        // keep them triangles.
        if (large || anyQuarterTurned(vertices, indices)) {
            for (size_t i = 0; i + 2 < indices.size(); i += 3) {
                appendSplit(toSdl(vertices[size_t(indices[i])]),
                            toSdl(vertices[size_t(indices[i + 1])]),
                            toSdl(vertices[size_t(indices[i + 2])]), batchVertices_, batchIndices_);
            }
            return;
        }
    }
    int base = static_cast<int>(batchVertices_.size());
    for (const Vertex& v : vertices) batchVertices_.push_back(toSdl(v));
    for (int index : indices) batchIndices_.push_back(base + index);
}

// SDL 2.26's software renderer fills a textured triangle pixel by pixel,
// many times slower than it copies a rectangle of the texture; it takes two
// triangles for such a copy only when their shared edge runs from the
// top-left corner, which a quad drawn from its local origin never does. So
// the software targets copy upright quads themselves, all but small ones,
// for which a call of their own costs more than their pixels (the letters of
// a label).
constexpr float kSmallestCopy = 32 * 32;

bool SdlRenderer::copyUprightQuad(SDL_Texture* texture, const Picture& picture,
                                  const std::vector<Vertex>& vertices,
                                  const std::vector<int>& indices) {
    // The quad of drawPicture: corners from the local origin round
    // counter-clockwise, u along the first edge and v along the second.
    static const std::vector<int> kQuad{0, 1, 2, 0, 2, 3};
    if (vertices.size() != 4 || indices != kQuad) return false;
    const Vertex &a = vertices[0], &b = vertices[1], &c = vertices[2], &d = vertices[3];
    auto same = [](Color4 x, Color4 y) {
        return x.r == y.r && x.g == y.g && x.b == y.b && x.a == y.a;
    };
    if (!same(a.color, b.color) || !same(a.color, c.color) || !same(a.color, d.color)) {
        return false;
    }
    SDL_FPoint pa = toPixels(a.position), pb = toPixels(b.position), pc = toPixels(c.position),
               pd = toPixels(d.position);
    // Upright: the first edge runs along x, the second along y, in pixels
    // as in texture coordinates (a quarter turn swaps them).
    constexpr float kPixel = 1e-3f, kTexel = 1e-3f;
    auto near = [](float x, float y, float within) { return std::abs(x - y) <= within; };
    if (!near(pa.y, pb.y, kPixel) || !near(pc.y, pd.y, kPixel) || !near(pa.x, pd.x, kPixel) ||
        !near(pb.x, pc.x, kPixel)) {
        return false;
    }
    if (a.texCoord.y != b.texCoord.y || c.texCoord.y != d.texCoord.y ||
        a.texCoord.x != d.texCoord.x || b.texCoord.x != c.texCoord.x) {
        return false;
    }
    // Whole texels only: a copy cannot start inside one.
    float u0 = std::min(a.texCoord.x, b.texCoord.x) * picture.width;
    float u1 = std::max(a.texCoord.x, b.texCoord.x) * picture.width;
    float v0 = std::min(a.texCoord.y, d.texCoord.y) * picture.height;
    float v1 = std::max(a.texCoord.y, d.texCoord.y) * picture.height;
    for (float t : {u0, u1, v0, v1}) {
        if (!near(t, std::round(t), kTexel)) return false;
    }
    // The pixels SDL's rasteriser gives the two triangles: from the one an
    // edge falls in up to the one before the opposite edge's.
    float x0 = std::floor(std::min(pa.x, pb.x)), x1 = std::floor(std::max(pa.x, pb.x));
    float y0 = std::floor(std::min(pa.y, pd.y)), y1 = std::floor(std::max(pa.y, pd.y));
    SDL_Rect source{static_cast<int>(std::lround(u0)), static_cast<int>(std::lround(v0)),
                    static_cast<int>(std::lround(u1 - u0)), static_cast<int>(std::lround(v1 - v0))};
    SDL_FRect target{x0, y0, x1 - x0, y1 - y0};
    if (target.w * target.h < kSmallestCopy) return false;
    int flip = SDL_FLIP_NONE;
    if ((pb.x < pa.x) != (b.texCoord.x < a.texCoord.x)) flip |= SDL_FLIP_HORIZONTAL;
    if ((pd.y < pa.y) != (d.texCoord.y < a.texCoord.y)) flip |= SDL_FLIP_VERTICAL;
    flush();
    if (source.w > 0 && source.h > 0 && target.w > 0 && target.h > 0) {
        SDL_SetTextureColorMod(texture, a.color.r, a.color.g, a.color.b);
        SDL_SetTextureAlphaMod(texture, a.color.a);
        SDL_RenderCopyExF(renderer_, texture, &source, &target, 0, nullptr,
                          static_cast<SDL_RendererFlip>(flip));
        // Triangles carry their colour in their vertices.
        SDL_SetTextureColorMod(texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(texture, 255);
    }
    return true;
}

bool SdlRenderer::anyQuarterTurned(const std::vector<Vertex>& vertices,
                                   const std::vector<int>& indices) {
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        const Vertex& a = vertices[static_cast<size_t>(indices[i])];
        const Vertex& b = vertices[static_cast<size_t>(indices[i + 1])];
        const Vertex& c = vertices[static_cast<size_t>(indices[i + 2])];
        // The map from texture to world coordinates, J = dP * inverse(dT):
        // a quarter turn (or a mirrored one) leaves only its cross terms.
        Vec2 p1 = b.position - a.position, p2 = c.position - a.position;
        Vec2 t1 = b.texCoord - a.texCoord, t2 = c.texCoord - a.texCoord;
        float det = t1.x * t2.y - t2.x * t1.y;
        if (det == 0) continue;
        float j00 = (p1.x * t2.y - p2.x * t1.y) / det;
        float j01 = (p2.x * t1.x - p1.x * t2.x) / det;
        float j10 = (p1.y * t2.y - p2.y * t1.y) / det;
        float j11 = (p2.y * t1.x - p1.y * t2.x) / det;
        float straight = std::abs(j00) + std::abs(j11);
        float crossed = std::abs(j01) + std::abs(j10);
        if (straight < 1e-3f * crossed) return true;
    }
    return false;
}

void SdlRenderer::flush() {
    if (!batchIndices_.empty()) {
        SDL_RenderGeometry(renderer_, batchTexture_, batchVertices_.data(),
                           static_cast<int>(batchVertices_.size()), batchIndices_.data(),
                           static_cast<int>(batchIndices_.size()));
    }
    batchVertices_.clear();
    batchIndices_.clear();
}

SDL_Texture* SdlRenderer::textureFor(const Picture& picture) {
    auto [it, added] = textures_.try_emplace(picture.path);
    Texture& entry = it->second;
    entry.lastFrame = frame_;
    if (!added && entry.pictureId == picture.id) return entry.texture;
    if (entry.texture) {
        // The batch may still refer to the texture that is about to go.
        if (batchTexture_ == entry.texture) flush();
        SDL_DestroyTexture(entry.texture);
    }
    entry.pictureId = picture.id;
    entry.generated = isGeneratedPicture(picture);
    entry.texture =
        picture.surface ? SDL_CreateTextureFromSurface(renderer_, picture.surface) : nullptr;
    if (!entry.texture) {
        log("renderer: cannot make a texture of %s: %s", picture.path.c_str(), SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
    // Smooth scaling costs a GPU nothing; SDL's software renderer only
    // smooths the quads it blits, at several times the cost, and never its
    // triangles, so it stays with the nearest pixel throughout.
    if (!software_) SDL_SetTextureScaleMode(entry.texture, SDL_ScaleModeLinear);
    return entry.texture;
}

void SdlRenderer::releaseUnusedGeneratedTextures() {
    for (auto it = textures_.begin(); it != textures_.end();) {
        const Texture& entry = it->second;
        if (entry.generated && entry.lastFrame != frame_) {
            if (entry.texture) SDL_DestroyTexture(entry.texture);
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

void SdlRenderer::pushClip(Rect worldRect) {
    SDL_FPoint topLeft = toPixels({worldRect.minX(), worldRect.maxY()});
    SDL_FPoint bottomRight = toPixels({worldRect.maxX(), worldRect.minY()});
    SDL_Rect clip{static_cast<int>(std::lround(topLeft.x)),
                  static_cast<int>(std::lround(topLeft.y)), 0, 0};
    clip.w = std::max(0, static_cast<int>(std::lround(bottomRight.x)) - clip.x);
    clip.h = std::max(0, static_cast<int>(std::lround(bottomRight.y)) - clip.y);
    if (!clips_.empty() && !SDL_IntersectRect(&clips_.back(), &clip, &clip)) clip = {0, 0, 0, 0};
    flush();
    clips_.push_back(clip);
    applyClip();
}

void SdlRenderer::popClip() {
    if (clips_.empty()) {
        log("renderer: popClip without a clip; ignored");
        return;
    }
    flush();
    clips_.pop_back();
    applyClip();
}

void SdlRenderer::applyClip() {
    if (!renderer_) return;
    // An empty clip draws nothing at all (see drawTriangles); SDL is only
    // told about clips that leave something to draw.
    if (clips_.empty() || SDL_RectEmpty(&clips_.back())) {
        SDL_RenderSetClipRect(renderer_, nullptr);
    } else {
        SDL_RenderSetClipRect(renderer_, &clips_.back());
    }
}

SDL_Surface* SdlRenderer::readPixels() const {
    if (!renderer_) return nullptr;
    Size size = pixelSize();
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(
        0, static_cast<int>(size.width), static_cast<int>(size.height), 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return nullptr;
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, surface->pixels,
                             surface->pitch) != 0) {
        log("renderer: cannot read the frame: %s", SDL_GetError());
        SDL_FreeSurface(surface);
        return nullptr;
    }
    return surface;
}

}  // namespace platform
