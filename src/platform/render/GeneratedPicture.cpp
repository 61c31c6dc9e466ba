#include "platform/render/GeneratedPicture.h"

#include <cstdint>

#include "platform/formats/TextureCache.h"

namespace platform {

namespace {
// Resolved file paths start with a folder name; none of ours with '<'.
constexpr char kPrefix[] = "<generated>#";
uint64_t nextKey = 1;
}  // namespace

std::string newGeneratedPictureKey() {
    return kPrefix + std::to_string(nextKey++);
}

bool isGeneratedPicture(const Picture& picture) {
    return picture.path.starts_with(kPrefix);
}

}  // namespace platform
