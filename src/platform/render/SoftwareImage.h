#pragma once
// A picture as the software renderer composites it: pixman's premultiplied
// a8r8g8b8, converted once per picture, whether every pixel is opaque (a
// draw of it may then hide what lies beneath), and copies of it tinted by a
// colour, made when a draw asks for one.

#include <pixman.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/base/Color.h"

struct SDL_Surface;

namespace platform {

class SoftwareImage {
  public:
    // Null when the surface is missing or has no pixels.
    static std::unique_ptr<SoftwareImage> fromSurface(SDL_Surface* surface);
    // One pixel of one colour, for plain colour quads.
    static std::unique_ptr<SoftwareImage> solid(Color4 color);
    ~SoftwareImage();
    SoftwareImage(const SoftwareImage&) = delete;
    SoftwareImage& operator=(const SoftwareImage&) = delete;

    // Every channel multiplied by the tint's, as SDL's colour modulation does.
    std::unique_ptr<SoftwareImage> tinted(Color3 tint) const;

    int width() const { return width_; }
    int height() const { return height_; }
    bool isOpaque() const { return opaque_; }
    // Every pixel fully transparent: drawing it changes nothing.
    bool isInvisible() const { return invisible_; }
    // Premultiplied 0xAARRGGBB, rows `width` apart.
    const uint32_t* pixels() const { return pixels_.data(); }
    pixman_image_t* image() const { return image_; }
    // A view of a rectangle of the pixels (no copy); the caller unrefs it.
    pixman_image_t* part(int x, int y, int width, int height) const;

  private:
    SoftwareImage(int width, int height, std::vector<uint32_t> pixels);

    int width_;
    int height_;
    std::vector<uint32_t> pixels_;
    bool opaque_ = true;
    bool invisible_ = true;
    pixman_image_t* image_ = nullptr;
};

}  // namespace platform
