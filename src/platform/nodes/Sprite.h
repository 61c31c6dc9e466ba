#pragma once
// A node showing one picture file; its content size is the picture's size.
// A picture that is missing or broken draws nothing but keeps a stand-in
// size, so that a button made of it can still be pressed and a track object
// still meets the others: the game goes on without the picture.

#include <string>

#include "platform/formats/TextureCache.h"
#include "platform/nodes/Node.h"

namespace platform {

class Sprite : public Node {
  public:
    static constexpr Size kStandInSize{100, 100};

    static Ref<Sprite> create(const std::string& fileName);
    // A sprite without a picture, to be given one later.
    static Ref<Sprite> create();
    Sprite();

    // Swaps the picture and takes on its size.
    void setTexture(const std::string& fileName);
    const std::string& pictureFile() const { return pictureFile_; }
    const Picture* picture() const { return picture_; }

    void draw(Renderer& renderer, const AffineTransform& toWorld, float opacity) override;

  private:
    std::string pictureFile_;
    const Picture* picture_ = nullptr;
};

}  // namespace platform
