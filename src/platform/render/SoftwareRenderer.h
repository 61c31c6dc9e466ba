#pragma once
// Draws frames on the CPU with pixman: every quad is one affine composite
// of its picture (upright ones at the picture's own scale are plain copies),
// pictures are converted once to pixman's premultiplied form, and draws
// that later opaque ones hide completely are left out (a full-screen layer
// under the full-screen background), clearing the frame included; so are
// the pixels of a turned opaque picture that a later one replaces (the
// turned background under the turned track). Draws into its own pixels at
// a fixed size; the offscreen target and the software window build on it.
// Nearest-pixel sampling, as SDL's software renderer has it, so that
// frames look the same with either.
//
// Triangles that do not pair into parallelograms (a progress timer's fan)
// are drawn through a mask of them, with the texture mapping of the first
// one of the call: a fan maps its picture in one piece.

#include <SDL.h>

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/render/CoveredSpans.h"
#include "platform/render/Renderer.h"
#include "platform/render/SoftwareDraw.h"
#include "platform/render/SoftwareImage.h"

namespace platform {

class SoftwareRenderer : public Renderer {
  public:
    SoftwareRenderer(int width, int height);
    ~SoftwareRenderer() override;
    SoftwareRenderer(const SoftwareRenderer&) = delete;
    SoftwareRenderer& operator=(const SoftwareRenderer&) = delete;

    void drawTriangles(const Picture* picture, const std::vector<Vertex>& vertices,
                       const std::vector<int>& indices) override;
    void pushClip(Rect worldRect) override;
    void popClip() override;

    Size pixelSize() const { return {float(width_), float(height_)}; }
    // Pictures held converted right now: one per picture drawn (generated
    // pictures only while they are drawn).
    size_t cachedTextureCount() const { return images_.size(); }
    // A pixel of the last frame; (0, 0) is the top-left corner.
    Color4 pixel(int x, int y) const;
    // The last frame in RGBA32 (null on failure; the caller frees it).
    SDL_Surface* frameSurface() const;
    // The draws of the last frame left out as hidden.
    size_t hiddenDrawCount() const { return hiddenDraws_; }

  protected:
    void beginFrame() override;
    // Composites the frame's draws, then releases the converted pictures
    // and tinted copies that this frame did not draw.
    void endFrame() override;
    // The frame's pixels, pixman's a8r8g8b8, rows `width` apart.
    const uint32_t* framePixels() const { return pixels_.data(); }

  private:
    struct Tinted {
        std::unique_ptr<SoftwareImage> image;
        uint64_t lastFrame = 0;
    };
    struct Converted {
        std::unique_ptr<SoftwareImage> image;
        uint64_t pictureId = 0;  // a reloaded picture is converted anew
        bool generated = false;
        uint64_t lastFrame = 0;
        std::unordered_map<uint32_t, Tinted> tints;  // by 0xRRGGBB
    };

    const SoftwareImage* imageFor(const Picture& picture, Color3 tint);
    const SoftwareImage* solidImage(Color4 color);
    Vec2 toPixels(Vec2 designPoint) const;
    // Records one parallelogram, corners in order round it.
    void addQuad(const SoftwareImage& image, bool solid, const Vertex* corners[4], uint8_t alpha);
    void addFan(const SoftwareImage& image, bool solid, const std::vector<const Vertex*>& triangles,
                uint8_t alpha);
    pixman_box32_t clipped(float minX, float minY, float maxX, float maxY) const;
    // The rows of each turned copy that no later one replaces.
    void findVisibleSpans();
    void composite(const SoftwareDraw& draw);
    void copyTurnedOpaque(const SoftwareDraw& draw);
    void releaseUnused();

    int width_;
    int height_;
    std::vector<uint32_t> pixels_;
    pixman_image_t* target_ = nullptr;
    std::unordered_map<std::string, Converted> images_;
    std::unordered_map<uint32_t, Tinted> solids_;  // by 0xAARRGGBB
    // Replaced during a frame, still read by its draws until it ends.
    std::vector<std::unique_ptr<SoftwareImage>> retired_;
    uint64_t frame_ = 0;
    float scaleX_ = 1;
    float scaleY_ = 1;

    std::vector<SoftwareDraw> draws_;
    std::vector<pixman_triangle_t> triangles_;
    std::vector<pixman_box32_t> clips_;  // the open ones, innermost last
    // Reused by every turned opaque quad.
    std::vector<pixman_box32_t> rows_;
    std::vector<pixman_box32_t> spans_;  // the turned copies' visible rows
    CoveredSpans covered_;
    size_t hiddenDraws_ = 0;
};

}  // namespace platform
