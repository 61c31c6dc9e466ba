#pragma once
// What the window and the offscreen target share: an SDL_Renderer drawn on
// with SDL_RenderGeometry, the design space mapped onto its pixels by the
// director's resolution policy (y up becomes y down), one texture per
// picture, consecutive triangles of one texture sent in one call, and
// clipping.

#include <string>
#include <unordered_map>
#include <vector>

#include <SDL.h>

#include "platform/render/Renderer.h"

namespace platform {

class SdlRenderer : public Renderer {
  public:
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;
    ~SdlRenderer() override;

    void drawTriangles(const Picture* picture, const std::vector<Vertex>& vertices,
                       const std::vector<int>& indices) override;
    void pushClip(Rect worldRect) override;
    void popClip() override;

    // Writes a frame as a PNG; false (and logged) when that fails.
    virtual bool screenshot(const std::string& path) = 0;

    // The size of the target in pixels.
    Size pixelSize() const;
    // Textures held right now: one per picture drawn (generated pictures
    // only while they are drawn).
    size_t cachedTextureCount() const { return textures_.size(); }

  protected:
    // Takes over `renderer`; null leaves a target that draws nothing.
    explicit SdlRenderer(SDL_Renderer* renderer);
    SDL_Renderer* sdlRenderer() const { return renderer_; }
    // Subclasses call this before freeing what the renderer draws into.
    void destroyRenderer();

    void beginFrame() override;
    // Sends what is batched and releases the textures of generated pictures
    // that this frame did not draw.
    void endFrame() override;
    // The target's pixels in RGBA32 (null on failure; the caller frees it).
    SDL_Surface* readPixels() const;

  private:
    struct Texture {
        SDL_Texture* texture = nullptr;
        // The picture it was made from: a reloaded picture gets a new one.
        uint64_t pictureId = 0;
        bool generated = false;
        uint64_t lastFrame = 0;
    };

    // On the software renderer: copies a quad that stands upright in the
    // target, is one colour and not small, as a rectangle of its texture
    // (flipped if it is mirrored); false, and nothing drawn, for any other.
    bool copyUprightQuad(SDL_Texture* texture, const Picture& picture,
                         const std::vector<Vertex>& vertices, const std::vector<int>& indices);
    static bool anyQuarterTurned(const std::vector<Vertex>& vertices,
                                 const std::vector<int>& indices);
    SDL_Texture* textureFor(const Picture& picture);
    void flush();
    void applyClip();
    SDL_FPoint toPixels(Vec2 designPoint) const;
    void releaseUnusedGeneratedTextures();

    SDL_Renderer* renderer_ = nullptr;
    bool software_ = false;
    std::unordered_map<std::string, Texture> textures_;
    uint64_t frame_ = 0;

    // Design units to pixels for the frame being drawn.
    float scaleX_ = 1;
    float scaleY_ = 1;
    float pixelHeight_ = 0;

    SDL_Texture* batchTexture_ = nullptr;
    std::vector<SDL_Vertex> batchVertices_;
    std::vector<int> batchIndices_;

    std::vector<SDL_Rect> clips_;
};

}  // namespace platform
