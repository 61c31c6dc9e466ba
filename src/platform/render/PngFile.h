#pragma once
// Writes a frame as a PNG file: encoded in memory, then written with every
// write and the close checked, so that a full disk fails the shot.

#include <string>

struct SDL_Surface;

namespace platform {

// False (and logged) when the surface is null or the file is not written.
bool savePng(SDL_Surface* surface, const std::string& path);

}  // namespace platform
