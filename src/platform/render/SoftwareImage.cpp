/*
 * Turns pictures and plain colours into premultiplied pixels that pixman composites in place. The
 * factories and the tinting fill a vector and pass it to the private constructor, which takes it
 * over, scans it for full opacity or full transparency and wraps it in a pixman image without
 * copying. Views handed out by part() point into the same vector, so the image has to outlive
 * them.
 */
#include "platform/render/SoftwareImage.h"

#include <SDL.h>

namespace platform {

namespace {

uint32_t premultiplied(uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    // Adding 127 before the division rounds to the nearest value: channel 200 at alpha 128 gives
    // 25727 / 255 = 100.
    auto times = [a](uint8_t c) { return static_cast<uint32_t>((c * a + 127) / 255); };
    return uint32_t{a} << 24 | times(r) << 16 | times(g) << 8 | times(b);
}

uint32_t scaled(uint32_t channel, uint8_t by) {
    return (channel * by + 127) / 255;
}

}  // namespace

SoftwareImage::SoftwareImage(int width, int height, std::vector<uint32_t> pixels)
    : width_(width), height_(height), pixels_(std::move(pixels)) {
    for (uint32_t p : pixels_) {
        opaque_ = opaque_ && p >> 24 == 0xFF;
        invisible_ = invisible_ && p >> 24 == 0;
    }
    // pixman keeps the pointer, not a copy, so pixels_ must not be resized while image_ lives.
    image_ = pixman_image_create_bits(PIXMAN_a8r8g8b8, width_, height_, pixels_.data(), width_ * 4);
}

SoftwareImage::~SoftwareImage() {
    if (image_) pixman_image_unref(image_);
}

std::unique_ptr<SoftwareImage> SoftwareImage::fromSurface(SDL_Surface* surface) {
    if (!surface || surface->w <= 0 || surface->h <= 0 || !surface->pixels) return nullptr;
    if (surface->format->format != SDL_PIXELFORMAT_RGBA32) return nullptr;
    std::vector<uint32_t> pixels(static_cast<size_t>(surface->w) * surface->h);
    if (SDL_MUSTLOCK(surface)) SDL_LockSurface(surface);
    for (int y = 0; y < surface->h; ++y) {
        // Rows are found by the pitch, since a surface may pad them beyond four bytes a pixel.
        const auto* row = static_cast<const uint8_t*>(surface->pixels) + y * surface->pitch;
        uint32_t* out = pixels.data() + static_cast<size_t>(y) * surface->w;
        // RGBA32 is byte order R, G, B, A whatever the machine's endianness.
        for (int x = 0; x < surface->w; ++x, row += 4) {
            out[x] = premultiplied(row[0], row[1], row[2], row[3]);
        }
    }
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    return std::unique_ptr<SoftwareImage>(
        new SoftwareImage(surface->w, surface->h, std::move(pixels)));
}

std::unique_ptr<SoftwareImage> SoftwareImage::solid(Color4 color) {
    return std::unique_ptr<SoftwareImage>(
        new SoftwareImage(1, 1, {premultiplied(color.r, color.g, color.b, color.a)}));
}

std::unique_ptr<SoftwareImage> SoftwareImage::tinted(Color3 tint) const {
    std::vector<uint32_t> pixels(pixels_.size());
    for (size_t i = 0; i < pixels_.size(); ++i) {
        uint32_t p = pixels_[i];
        // Alpha stays as it was, so a tinted copy is as opaque as its source, and the scaled
        // channels still do not exceed it, as premultiplied pixels require.
        pixels[i] = (p & 0xFF000000) | scaled(p >> 16 & 0xFF, tint.r) << 16 |
                    scaled(p >> 8 & 0xFF, tint.g) << 8 | scaled(p & 0xFF, tint.b);
    }
    return std::unique_ptr<SoftwareImage>(new SoftwareImage(width_, height_, std::move(pixels)));
}

pixman_image_t* SoftwareImage::part(int x, int y, int width, int height) const {
    // pixman only reads through this view; the pixels stay this image's.
    auto* first = const_cast<uint32_t*>(pixels_.data()) + static_cast<size_t>(y) * width_ + x;
    return pixman_image_create_bits(PIXMAN_a8r8g8b8, width, height, first, width_ * 4);
}

}  // namespace platform
