/*
 * Turns a surface into PNG bytes in a string through a hand-made SDL stream, then hands the string
 * to writeWholeFile. Nothing is written to the path unless the encoding succeeded, and either
 * failure is logged and returned as false.
 */
#include "platform/render/PngFile.h"

#include <SDL_image.h>

#include "platform/files/WriteWholeFile.h"
#include "platform/runtime/Log.h"

namespace platform {

namespace {

// The stream's spare pointer holds the string that encodePng was given, which must outlive the
// stream.
std::string& bytesOf(SDL_RWops* stream) {
    return *static_cast<std::string*>(stream->hidden.unknown.data1);
}

// The PNG of `surface`, made in memory: SDL's own files do not tell a full
// disk from a written file, so the file is written apart.
bool encodePng(SDL_Surface* surface, std::string& png) {
    SDL_RWops* stream = SDL_AllocRW();
    if (!stream) return false;
    stream->type = SDL_RWOPS_UNKNOWN;
    stream->hidden.unknown.data1 = &png;
    stream->size = [](SDL_RWops* self) -> Sint64 { return Sint64(bytesOf(self).size()); };
    stream->seek = [](SDL_RWops* self, Sint64 offset, int whence) -> Sint64 {
        // The stream can only be appended to, so the one seek answered is the question of the
        // current position, which is the string's length.
        return whence == RW_SEEK_CUR && offset == 0 ? Sint64(bytesOf(self).size()) : -1;
    };
    stream->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
    stream->write = [](SDL_RWops* self, const void* data, size_t size, size_t count) -> size_t {
        bytesOf(self).append(static_cast<const char*>(data), size * count);
        return count;
    };
    stream->close = [](SDL_RWops* self) -> int {
        SDL_FreeRW(self);
        return 0;
    };
    // The last argument has SDL_image close the stream, and the close callback above frees it, so
    // it must not be freed again here.
    return IMG_SavePNG_RW(surface, stream, 1) == 0;
}

}  // namespace

bool savePng(SDL_Surface* surface, const std::string& path) {
    std::string png;
    if (!surface || !encodePng(surface, png)) {
        log("renderer: cannot make the screenshot %s: %s", path.c_str(),
            surface ? IMG_GetError() : "no frame");
        return false;
    }
    std::string error;
    if (!writeWholeFile(path, png, error)) {
        log("renderer: cannot write the screenshot %s: %s", path.c_str(), error.c_str());
        return false;
    }
    return true;
}

}  // namespace platform
