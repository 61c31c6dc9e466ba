#pragma once
// Pictures made at run time (a label's text) rather than loaded from a file.
// Such a picture's path is a key that is never handed out twice, so a target
// can cache its texture under that key without ever showing stale pixels, and
// release the texture as soon as the picture is no longer drawn.

#include <string>

namespace platform {

struct Picture;

// A fresh key for a picture that is about to be made.
std::string newGeneratedPictureKey();
bool isGeneratedPicture(const Picture& picture);

}  // namespace platform
