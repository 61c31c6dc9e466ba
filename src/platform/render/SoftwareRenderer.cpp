/*
 * Collects a frame's draws first and paints them in endFrame, into one pixel array that pixman
 * also sees as its target. Between beginFrame and endFrame, drawTriangles turns its input into
 * quads and fans, already mapped to target pixels and cut to the current clip. endFrame then drops
 * covered draws, works out the visible rows of turned opaque quads and paints what remains in the
 * order recorded. The draws hold plain pointers to cached images, so an image replaced or no
 * longer needed may be freed only after painting.
 */
#include "platform/render/SoftwareRenderer.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/formats/TextureCache.h"
#include "platform/render/CoveredDraws.h"
#include "platform/render/GeneratedPicture.h"
#include "platform/render/QuadSpans.h"
#include "platform/runtime/Director.h"
#include "platform/runtime/Log.h"

namespace platform {

namespace {

constexpr uint32_t kOpaqueBlack = 0xFF000000;
// Below this a scale or a shear is taken for none: the picture is copied.
constexpr double kStraight = 1e-4;

uint32_t rgbKey(Color3 c) {
    return uint32_t{c.r} << 16 | uint32_t{c.g} << 8 | c.b;
}

bool sameColor(const Vertex& a, const Vertex& b) {
    return a.color == b.color;
}

bool near(Vec2 p, Vec2 q, float within) {
    return std::abs(p.x - q.x) <= within && std::abs(p.y - q.y) <= within;
}

// The map from target pixels to texels that carries p0, p1, p2 onto t0, t1,
// t2; false when the triangle has no area.
bool textureMap(Vec2 p0, Vec2 p1, Vec2 p2, Vec2 t0, Vec2 t1, Vec2 t2, pixman_f_transform& map) {
    // Solves for the linear part that carries the triangle's two edges from p0 onto the texel
    // edges from t0, then picks the offset that lands p0 on t0. Corners (10,20), (30,20), (10,40)
    // with texels (0,0), (10,0), (0,10) give det 400, m00 = m11 = 0.5 and offsets -5 and -10, so
    // pixel (30,20) reads texel (10,0).
    double px1 = p1.x - p0.x, py1 = p1.y - p0.y, px2 = p2.x - p0.x, py2 = p2.y - p0.y;
    double det = px1 * py2 - px2 * py1;
    if (std::abs(det) < 1e-9) return false;
    double tx1 = t1.x - t0.x, ty1 = t1.y - t0.y, tx2 = t2.x - t0.x, ty2 = t2.y - t0.y;
    double m00 = (tx1 * py2 - tx2 * py1) / det, m01 = (tx2 * px1 - tx1 * px2) / det;
    double m10 = (ty1 * py2 - ty2 * py1) / det, m11 = (ty2 * px1 - ty1 * px2) / det;
    map.m[0][0] = m00;
    map.m[0][1] = m01;
    map.m[0][2] = t0.x - (m00 * p0.x + m01 * p0.y);
    map.m[1][0] = m10;
    map.m[1][1] = m11;
    map.m[1][2] = t0.y - (m10 * p0.x + m11 * p0.y);
    map.m[2][0] = map.m[2][1] = 0;
    map.m[2][2] = 1;
    return true;
}

// Neither turned nor sheared (it may be scaled or mirrored).
bool isUpright(const pixman_f_transform& map) {
    return std::abs(map.m[0][1]) < kStraight && std::abs(map.m[1][0]) < kStraight;
}

// Upright at the picture's own scale: the picture is copied as it is.
bool isPlainMove(const pixman_f_transform& map) {
    return isUpright(map) && std::abs(map.m[0][0] - 1) < kStraight &&
           std::abs(map.m[1][1] - 1) < kStraight;
}

// An opaque quad turned or sheared: copied row by row, not composited.
bool isTurnedCopy(const SoftwareDraw& draw) {
    // Both findVisibleSpans and composite ask this, and they have to agree: a draw copied by rows
    // paints only the spans that were recorded for it.
    return draw.isQuad() && !isUpright(draw.toSource) && draw.isOpaque();
}

pixman_image_t* solidAlpha(uint8_t alpha) {
    // Times 257 stretches 8 bits over pixman's 16: 255 becomes 65535 and 128 becomes 32896.
    pixman_color_t color{0, 0, 0, static_cast<uint16_t>(alpha * 257)};
    return pixman_image_create_solid_fill(&color);
}

}  // namespace

SoftwareRenderer::SoftwareRenderer(int width, int height)
    : width_(std::max(width, 1)),
      height_(std::max(height, 1)),
      pixels_(static_cast<size_t>(width_) * height_, kOpaqueBlack) {
    // The target works directly on pixels_, which must keep its storage as long as target_ lives.
    // Row copies and the black fill write to the same array without going through pixman.
    target_ =
        pixman_image_create_bits(PIXMAN_a8r8g8b8, width_, height_, pixels_.data(), width_ * 4);
}

SoftwareRenderer::~SoftwareRenderer() {
    if (target_) pixman_image_unref(target_);
}

Color4 SoftwareRenderer::pixel(int x, int y) const {
    // Outside the target the answer is transparent black, which differs from the opaque black of
    // an unpainted pixel.
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return {0, 0, 0, 0};
    uint32_t p = pixels_[static_cast<size_t>(y) * width_ + x];
    return {static_cast<uint8_t>(p >> 16), static_cast<uint8_t>(p >> 8), static_cast<uint8_t>(p),
            static_cast<uint8_t>(p >> 24)};
}

SDL_Surface* SoftwareRenderer::frameSurface() const {
    // The view only borrows pixels_, and the const_cast is there for SDL's signature. The
    // conversion makes a surface with its own pixels, so the result survives later frames; the
    // caller frees it, and it is null if either step fails.
    SDL_Surface* view =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(pixels_.data()), width_, height_,
                                           32, width_ * 4, SDL_PIXELFORMAT_ARGB8888);
    if (!view) return nullptr;
    SDL_Surface* frame = SDL_ConvertSurfaceFormat(view, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(view);
    return frame;
}

void SoftwareRenderer::beginFrame() {
    // The new number marks what this frame uses: cached images whose lastFrame still differs at
    // the end are candidates for release.
    ++frame_;
    const Director& director = Director::instance();
    Size design = director.designResolutionSize();
    scaleX_ = design.width > 0 ? float(width_) / design.width : 1;
    // Only ExactFit stretches the axes separately. On a 1280x720 target a 640x480 design gets
    // scales 2 and 1.5 under ExactFit, and 2 and 2 under the other policies. A design size of zero
    // falls back to a scale that avoids dividing by it.
    scaleY_ = director.resolutionPolicy() == ResolutionPolicy::ExactFit && design.height > 0
                  ? float(height_) / design.height
                  : scaleX_;
    if (!clips_.empty()) {
        log("renderer: %zu clip(s) left open by the last frame", clips_.size());
        clips_.clear();
    }
    draws_.clear();
    triangles_.clear();
}

Vec2 SoftwareRenderer::toPixels(Vec2 p) const {
    // Design y grows upwards and pixel y downwards: with height 720 and scale 2, the point (10,
    // 100) lands on (20, 520).
    return {p.x * scaleX_, float(height_) - p.y * scaleY_};
}

// Rounds outwards, so a shape from 10.3 to 20.2 gets the columns 10 up to but not including 21,
// then cuts to the target and the innermost clip. The result may be empty or inverted, which
// callers test with x2 <= x1 or y2 <= y1 before recording a draw.
pixman_box32_t SoftwareRenderer::clipped(float minX, float minY, float maxX, float maxY) const {
    // The pixels whose centres the shape may cover.
    pixman_box32_t box{
        static_cast<int32_t>(std::floor(minX)), static_cast<int32_t>(std::floor(minY)),
        static_cast<int32_t>(std::ceil(maxX)), static_cast<int32_t>(std::ceil(maxY))};
    box.x1 = std::max(box.x1, 0);
    box.y1 = std::max(box.y1, 0);
    box.x2 = std::min(box.x2, width_);
    box.y2 = std::min(box.y2, height_);
    if (!clips_.empty()) {
        const pixman_box32_t& clip = clips_.back();
        box.x1 = std::max(box.x1, clip.x1);
        box.y1 = std::max(box.y1, clip.y1);
        box.x2 = std::min(box.x2, clip.x2);
        box.y2 = std::min(box.y2, clip.y2);
    }
    return box;
}

// Records and paints nothing yet. Index pairs that form parallelograms become quads, which can be
// copied cheaply and may hide others; the remaining triangles are gathered into a single fan. The
// indices are checked as a whole beforehand, because the code below dereferences them unchecked.
void SoftwareRenderer::drawTriangles(const Picture* picture, const std::vector<Vertex>& vertices,
                                     const std::vector<int>& indices) {
    if (vertices.empty() || indices.empty()) return;
    int count = static_cast<int>(vertices.size());
    if (indices.size() % 3 != 0 ||
        std::any_of(indices.begin(), indices.end(), [&](int i) { return i < 0 || i >= count; })) {
        log("renderer: %zu indices do not make triangles of %d vertices; dropped", indices.size(),
            count);
        return;
    }
    // An empty clip shows nothing, so the call ends before any picture is converted or marked as
    // used in this frame.
    if (!clips_.empty()) {
        const pixman_box32_t& clip = clips_.back();
        if (clip.x2 <= clip.x1 || clip.y2 <= clip.y1) return;
    }
    auto vertex = [&](size_t at) { return &vertices[static_cast<size_t>(indices[at])]; };
    auto imageOf = [&](const Vertex& v) -> const SoftwareImage* {
        return picture ? imageFor(*picture, {v.color.r, v.color.g, v.color.b})
                       : solidImage(v.color);
    };
    std::vector<const Vertex*> fan;
    for (size_t i = 0; i < indices.size();) {
        // Two triangles a b c, a c d of one colour that make a parallelogram
        // in the target and in the picture: one quad.
        if (i + 6 <= indices.size() && indices[i + 3] == indices[i] &&
            indices[i + 4] == indices[i + 2]) {
            // With indices a b c a c d the fourth corner sits at i + 5. In a parallelogram it
            // equals a + c - b: corners (0,0), (10,0), (10,10) predict (0,10). The same must hold
            // for the texture coordinates, since one affine map has to serve both triangles.
            const Vertex* corners[4] = {vertex(i), vertex(i + 1), vertex(i + 2), vertex(i + 5)};
            bool oneColor = sameColor(*corners[0], *corners[1]) &&
                            sameColor(*corners[0], *corners[2]) &&
                            sameColor(*corners[0], *corners[3]);
            bool parallel = near(corners[0]->position + corners[2]->position - corners[1]->position,
                                 corners[3]->position, 1e-2f) &&
                            near(corners[0]->texCoord + corners[2]->texCoord - corners[1]->texCoord,
                                 corners[3]->texCoord, 1e-5f);
            if (oneColor && parallel) {
                // Without an image, as for a fully transparent colour, nothing is recorded, yet
                // the six indices are still consumed so that they do not end up in the fan. A
                // plain colour passes 255 because its alpha is already in its single pixel and
                // would otherwise count twice.
                if (const SoftwareImage* image = imageOf(*corners[0])) {
                    addQuad(*image, !picture, corners, picture ? corners[0]->color.a : 255);
                }
                i += 6;
                continue;
            }
        }
        for (size_t k = 0; k < 3; ++k) fan.push_back(vertex(i + k));
        i += 3;
    }
    if (fan.empty()) return;
    // The whole fan is one draw, so its tint and opacity come from its first vertex.
    if (const SoftwareImage* image = imageOf(*fan[0])) {
        addFan(*image, !picture, fan, picture ? fan[0]->color.a : 255);
    }
}

void SoftwareRenderer::addQuad(const SoftwareImage& image, bool solid, const Vertex* corners[4],
                               uint8_t alpha) {
    SoftwareDraw draw;
    draw.image = &image;
    draw.alpha = alpha;
    draw.clipped = !clips_.empty();
    Vec2 texels[4];
    float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
    for (int k = 0; k < 4; ++k) {
        draw.corners[k] = toPixels(corners[k]->position);
        minX = std::min(minX, draw.corners[k].x);
        maxX = std::max(maxX, draw.corners[k].x);
        minY = std::min(minY, draw.corners[k].y);
        maxY = std::max(maxY, draw.corners[k].y);
        // A plain colour's one pixel stretches over the whole quad.
        static const Vec2 kUnit[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        texels[k] = solid ? kUnit[k]
                          : Vec2{corners[k]->texCoord.x * float(image.width()),
                                 corners[k]->texCoord.y * float(image.height())};
    }
    float u0 = std::min({texels[0].x, texels[1].x, texels[2].x, texels[3].x});
    float u1 = std::max({texels[0].x, texels[1].x, texels[2].x, texels[3].x});
    float v0 = std::min({texels[0].y, texels[1].y, texels[2].y, texels[3].y});
    float v1 = std::max({texels[0].y, texels[1].y, texels[2].y, texels[3].y});
    // The texel rectangle is rounded to whole texels and kept inside the image, so that part() can
    // make a view of it: coordinates 0.25 to 0.5 in a picture 256 wide read texels 64 up to 128. A
    // rectangle that rounds to nothing drops the quad.
    draw.source = {std::clamp(static_cast<int32_t>(std::lround(u0)), 0, image.width()),
                   std::clamp(static_cast<int32_t>(std::lround(v0)), 0, image.height()),
                   std::clamp(static_cast<int32_t>(std::lround(u1)), 0, image.width()),
                   std::clamp(static_cast<int32_t>(std::lround(v1)), 0, image.height())};
    if (draw.source.x2 <= draw.source.x1 || draw.source.y2 <= draw.source.y1) return;
    // Corners 0, 1 and 3 are the two edges that leave corner 0; in a parallelogram they fix the
    // map for corner 2 as well.
    if (!textureMap(draw.corners[0], draw.corners[1], draw.corners[3], texels[0], texels[1],
                    texels[3], draw.toSource)) {
        return;
    }
    // The map gave texels of the whole image, while the painting code reads from the rectangle's
    // own corner. For a rectangle starting at 64, texel 64 becomes 0.
    draw.toSource.m[0][2] -= draw.source.x1;
    draw.toSource.m[1][2] -= draw.source.y1;
    draw.bounds = clipped(minX, minY, maxX, maxY);
    if (draw.bounds.x2 <= draw.bounds.x1 || draw.bounds.y2 <= draw.bounds.y1) return;
    // Tested against the box after clipping, so a quad larger than the target, or cut by a clip,
    // can still count as filling everything it may touch.
    draw.fillsBounds = quadContainsBox(draw.corners, draw.bounds, 1.0f);
    draws_.push_back(draw);
}

void SoftwareRenderer::addFan(const SoftwareImage& image, bool solid,
                              const std::vector<const Vertex*>& triangles, uint8_t alpha) {
    SoftwareDraw draw;
    draw.image = &image;
    draw.alpha = alpha;
    draw.clipped = !clips_.empty();
    draw.source = {0, 0, image.width(), image.height()};
    // An index rather than a pointer, because triangles_ may move its storage as later fans are
    // added.
    draw.firstTriangle = triangles_.size();
    // A plain colour needs no real map: the identity will do, since its one pixel is repeated in
    // every direction when painted. For a picture, the first triangle with an area supplies the
    // map for the whole fan, and triangles without area before it are passed over.
    bool mapped = solid;
    if (solid) pixman_f_transform_init_identity(&draw.toSource);
    float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
    auto texel = [&](const Vertex* v) {
        return Vec2{v->texCoord.x * float(image.width()), v->texCoord.y * float(image.height())};
    };
    for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
        Vec2 p[3];
        for (size_t k = 0; k < 3; ++k) {
            p[k] = toPixels(triangles[i + k]->position);
            minX = std::min(minX, p[k].x);
            maxX = std::max(maxX, p[k].x);
            minY = std::min(minY, p[k].y);
            maxY = std::max(maxY, p[k].y);
        }
        if (!mapped) {
            mapped = textureMap(p[0], p[1], p[2], texel(triangles[i]), texel(triangles[i + 1]),
                                texel(triangles[i + 2]), draw.toSource);
        }
        auto fixed = [](Vec2 q) {
            return pixman_point_fixed_t{pixman_double_to_fixed(q.x), pixman_double_to_fixed(q.y)};
        };
        triangles_.push_back({fixed(p[0]), fixed(p[1]), fixed(p[2])});
    }
    draw.triangleCount = triangles_.size() - draw.firstTriangle;
    draw.bounds = clipped(minX, minY, maxX, maxY);
    if (!mapped || draw.bounds.x2 <= draw.bounds.x1 || draw.bounds.y2 <= draw.bounds.y1) {
        // Takes back the triangles just added, so a dropped fan leaves no entries behind in the
        // shared list.
        triangles_.resize(draw.firstTriangle);
        return;
    }
    draws_.push_back(draw);
}

void SoftwareRenderer::pushClip(Rect worldRect) {
    // The flip of y makes the rectangle's maxY its top edge in pixels, so the corners are taken as
    // (minX, maxY) and (maxX, minY).
    Vec2 topLeft = toPixels({worldRect.minX(), worldRect.maxY()});
    Vec2 bottomRight = toPixels({worldRect.maxX(), worldRect.minY()});
    pixman_box32_t clip{static_cast<int32_t>(std::lround(topLeft.x)),
                        static_cast<int32_t>(std::lround(topLeft.y)),
                        static_cast<int32_t>(std::lround(bottomRight.x)),
                        static_cast<int32_t>(std::lround(bottomRight.y))};
    // Each entry is already cut by the one outside it, so the top of the stack alone is the clip
    // in force: 100 to 300 inside 0 to 200 is stored as 100 to 200. An empty result is pushed too,
    // which keeps pushes and pops paired.
    if (!clips_.empty()) {
        const pixman_box32_t& outer = clips_.back();
        clip = {std::max(clip.x1, outer.x1), std::max(clip.y1, outer.y1),
                std::min(clip.x2, outer.x2), std::min(clip.y2, outer.y2)};
    }
    clips_.push_back(clip);
}

void SoftwareRenderer::popClip() {
    if (clips_.empty()) {
        log("renderer: popClip without a clip; ignored");
        return;
    }
    clips_.pop_back();
}

// The order matters. Hidden draws are marked first, so that no spans are computed for them, and
// the spans must be ready before painting. The old pixels are blackened only when the draws do not
// cover the target. Retired images and unused cache entries go last, once draws_ no longer points
// at them.
void SoftwareRenderer::endFrame() {
    bool covered = markHiddenDraws(draws_, {0, 0, width_, height_});
    if (!covered) std::fill(pixels_.begin(), pixels_.end(), kOpaqueBlack);
    hiddenDraws_ = 0;
    findVisibleSpans();
    for (const SoftwareDraw& draw : draws_) {
        if (draw.hidden) {
            ++hiddenDraws_;
            continue;
        }
        composite(draw);
    }
    draws_.clear();
    triangles_.clear();
    spans_.clear();
    retired_.clear();
    releaseUnused();
}

// Walks from the last draw to the first, so that covered_ holds the pixels later turned copies
// will write. If a later copy takes columns 50 to 80 of a row, an earlier one spanning 40 to 70
// keeps only 40 to 50. Subtracting comes before adding, or a draw would hide itself.
void SoftwareRenderer::findVisibleSpans() {
    // An upright frame has no turned copies and need not clear the rows.
    bool first = true;
    for (auto it = draws_.rbegin(); it != draws_.rend(); ++it) {
        SoftwareDraw& draw = *it;
        if (draw.hidden || !isTurnedCopy(draw)) continue;
        if (std::exchange(first, false)) covered_.reset(height_);
        quadRowSpans(draw.corners, draw.bounds, rows_);
        draw.firstSpan = spans_.size();
        covered_.subtract(rows_, spans_);
        draw.spanCount = spans_.size() - draw.firstSpan;
        covered_.add(rows_);
    }
}

// Picks one of three ways: turned opaque quads go to copyTurnedOpaque, other quads are composited
// straight from their texel rectangle, and fans are composited through a mask made of their
// triangles.
void SoftwareRenderer::composite(const SoftwareDraw& draw) {
    if (isTurnedCopy(draw)) {
        copyTurnedOpaque(draw);
        return;
    }
    const pixman_box32_t& box = draw.bounds;
    const int32_t width = box.x2 - box.x1, height = box.y2 - box.y1;
    const pixman_box32_t& part = draw.source;
    pixman_image_t* source =
        draw.image->part(part.x1, part.y1, part.x2 - part.x1, part.y2 - part.y1);
    if (!source) return;
    pixman_image_t* mask = draw.alpha < 255 ? solidAlpha(draw.alpha) : nullptr;
    // pixman runs source positions through the transform, and toSource expects target pixels, so
    // the source starts at the box's own corner. For the plain copy, which has no transform, the
    // map's offset is added here instead.
    int32_t sourceX = box.x1, sourceY = box.y1;
    if (draw.isQuad() && isPlainMove(draw.toSource)) {
        // A copy, from the pixel its left (top) edge falls in, as SDL's
        // rasteriser fills it.
        sourceX += static_cast<int32_t>(std::ceil(draw.toSource.m[0][2] - kStraight));
        sourceY += static_cast<int32_t>(std::ceil(draw.toSource.m[1][2] - kStraight));
    } else {
        pixman_f_transform map = draw.toSource;
        if (!isUpright(map)) {
            // SDL's rasteriser fills a turned triangle with the texels half
            // a pixel further on than the pixels' centres; so does this, so
            // that a turned playfield looks as it did.
            for (auto& row : map.m) row[2] += (row[0] + row[1]) / 2;
        }
        pixman_transform_t fixedMap;
        pixman_transform_from_pixman_f_transform(&fixedMap, &map);
        pixman_image_set_transform(source, &fixedMap);
        pixman_image_set_filter(source, PIXMAN_FILTER_NEAREST, nullptr, 0);
    }
    if (draw.isQuad()) {
        // Outside the rectangle there is nothing: the quad's own edges.
        pixman_image_set_repeat(source, PIXMAN_REPEAT_NONE);
        // SRC overwrites without blending. Outside the texel rectangle it would write transparency
        // over the target, so it is used only for an opaque draw that fills its whole box; OVER
        // leaves those pixels as they are.
        pixman_op_t op = draw.fillsBounds && draw.isOpaque() ? PIXMAN_OP_SRC : PIXMAN_OP_OVER;
        pixman_image_composite32(op, source, mask, target_, sourceX, sourceY, 0, 0, box.x1, box.y1,
                                 width, height);
    } else {
        // The fan's shape is its mask; the picture reaches to its edges.
        pixman_image_set_repeat(source, PIXMAN_REPEAT_PAD);
        // With null bits pixman allocates the mask itself and clears it, so only the triangles add
        // coverage.
        pixman_image_t* shape = pixman_image_create_bits(PIXMAN_a8, width, height, nullptr, 0);
        if (shape) {
            // The offsets move the triangles from target positions to the mask's corner, since the
            // mask is only as large as the box.
            pixman_add_triangles(shape, -box.x1, -box.y1, static_cast<int>(draw.triangleCount),
                                 &triangles_[draw.firstTriangle]);
            if (mask) {
                // The final composite takes a single mask, so the opacity is multiplied into the
                // shape first: full coverage at alpha 128 becomes 128.
                pixman_image_composite32(PIXMAN_OP_IN, mask, nullptr, shape, 0, 0, 0, 0, 0, 0,
                                         width, height);
            }
            pixman_image_composite32(PIXMAN_OP_OVER, source, shape, target_, sourceX, sourceY, 0, 0,
                                     box.x1, box.y1, width, height);
            pixman_image_unref(shape);
        }
    }
    if (mask) pixman_image_unref(mask);
    pixman_image_unref(source);
}

// An opaque turned quad replaces the pixels whose centres it covers, each
// with the texel nearest to where its centre falls (half a pixel on, as for
// every turned quad): pixman's general path fetches and stores every pixel
// of the box around the shape through a buffer of its own, at twice the
// cost. A turned row walks across the picture's rows, a cache line a pixel,
// so the rows are drawn in tiles whose texels stay in the cache from one
// row to the next. Positions step in 16.16 fixed point along a row; texels
// past an edge are the edge's own.
void SoftwareRenderer::copyTurnedOpaque(const SoftwareDraw& draw) {
    constexpr int32_t kTileRows = 16;
    constexpr int32_t kTileColumns = 64;
    const pixman_f_transform& map = draw.toSource;
    const SoftwareImage& image = *draw.image;
    const pixman_box32_t& part = draw.source;
    const int32_t lastU = part.x2 - part.x1 - 1, lastV = part.y2 - part.y1 - 1;
    const size_t pitch = static_cast<size_t>(image.width());
    // Starts at the rectangle's first texel, to match toSource, but steps by the full image's
    // width from row to row.
    const uint32_t* texels = image.pixels() + part.y1 * pitch + part.x1;
    auto fixed = [](double value) { return static_cast<int64_t>(std::llround(value * 65536)); };
    // One column to the right moves the texel by the map's first column; a coefficient of 0.5
    // becomes a step of 32768. Each piece computes its start afresh from the map, so rounding in
    // the steps builds up over at most 64 columns.
    const int64_t stepU = fixed(map.m[0][0]), stepV = fixed(map.m[1][0]);
    const pixman_box32_t* spans = spans_.data() + draw.firstSpan;
    const size_t count = draw.spanCount;
    for (size_t band = 0, bandEnd = 0; band < count; band = bandEnd) {
        // The pieces of up to 16 rows, a row's pieces left to right.
        const int32_t below = spans[band].y1 + kTileRows;
        int32_t left = spans[band].x1, right = spans[band].x2;
        // Ends the band at the first piece 16 or more rows down, which relies on the spans being
        // listed from top to bottom. The loop also finds the columns the tiles must cover.
        for (bandEnd = band; bandEnd < count && spans[bandEnd].y1 < below; ++bandEnd) {
            left = std::min(left, spans[bandEnd].x1);
            right = std::max(right, spans[bandEnd].x2);
        }
        for (int32_t tile = left; tile < right; tile += kTileColumns) {
            for (size_t r = band; r < bandEnd; ++r) {
                const pixman_box32_t& row = spans[r];
                const int32_t from = std::max(row.x1, tile);
                const int32_t to = std::min(row.x2, tile + kTileColumns);
                if (from >= to) continue;
                // The texel under the first pixel's centre, half a pixel on.
                const double x = from + 1.0, y = row.y1 + 1.0;
                int64_t u = fixed(map.m[0][0] * x + map.m[0][1] * y + map.m[0][2]);
                int64_t v = fixed(map.m[1][0] * x + map.m[1][1] * y + map.m[1][2]);
                uint32_t* out = pixels_.data() + static_cast<size_t>(row.y1) * width_;
                for (int32_t column = from; column < to; ++column, u += stepU, v += stepV) {
                    // The shift rounds down, so a position just before the edge, such as -20000,
                    // gives -1 and is clamped to 0. The clamp is needed because the half-pixel
                    // shift and rounding can step outside the rectangle.
                    int32_t tu = std::clamp(static_cast<int32_t>(u >> 16), 0, lastU);
                    int32_t tv = std::clamp(static_cast<int32_t>(v >> 16), 0, lastV);
                    out[column] = texels[static_cast<size_t>(tv) * pitch + tu];
                }
            }
        }
    }
}

// Finds or makes the converted picture by its path, and a tinted copy by colour. Null tells the
// caller to draw nothing. A failed conversion stays in the cache as an empty entry, so it is not
// tried or logged again while that entry and the picture's id last.
const SoftwareImage* SoftwareRenderer::imageFor(const Picture& picture, Color3 tint) {
    auto [it, added] = images_.try_emplace(picture.path);
    Converted& entry = it->second;
    entry.lastFrame = frame_;
    if (added || entry.pictureId != picture.id) {
        // A picture reloaded in mid-frame gets a new id, but draws already recorded may point at
        // the old images. They are moved to retired_, which endFrame empties after painting.
        if (entry.image) retired_.push_back(std::move(entry.image));
        for (auto& [key, tinted] : entry.tints) retired_.push_back(std::move(tinted.image));
        entry.tints.clear();
        entry.pictureId = picture.id;
        entry.generated = isGeneratedPicture(picture);
        entry.image = SoftwareImage::fromSurface(picture.surface);
        if (!entry.image) log("renderer: cannot convert the picture %s", picture.path.c_str());
    }
    // Nothing to draw: a transparent button over the lanes.
    if (!entry.image || entry.image->isInvisible()) return nullptr;
    if (tint == kWhite) return entry.image.get();
    // The key leaves out alpha, which travels with the draw, so a picture fading in one tint
    // reuses one copy.
    Tinted& tinted = entry.tints[rgbKey(tint)];
    tinted.lastFrame = frame_;
    if (!tinted.image) tinted.image = entry.image->tinted(tint);
    return tinted.image.get();
}

const SoftwareImage* SoftwareRenderer::solidImage(Color4 color) {
    if (color.a == 0) return nullptr;
    // Here alpha belongs to the key, because it is part of the pixel: red at alpha 128 is kept
    // under 0x80FF0000.
    Tinted& solid = solids_[uint32_t{color.a} << 24 | rgbKey({color.r, color.g, color.b})];
    solid.lastFrame = frame_;
    if (!solid.image) solid.image = SoftwareImage::solid(color);
    return solid.image.get();
}

// Generated pictures not drawn in this frame go entirely. Other pictures keep their converted
// image, sparing a new conversion, and lose only the tints this frame did not use; unused plain
// colours go too.
void SoftwareRenderer::releaseUnused() {
    auto unused = [this](const auto& entry) { return entry.second.lastFrame != frame_; };
    for (auto it = images_.begin(); it != images_.end();) {
        Converted& entry = it->second;
        if (entry.generated && entry.lastFrame != frame_) {
            it = images_.erase(it);
            continue;
        }
        std::erase_if(entry.tints, unused);
        ++it;
    }
    std::erase_if(solids_, unused);
}

}  // namespace platform
