/*
 * Reads a regular file into memory in 64 KiB blocks, checking the limit before and during the
 * read.
 */
#include "platform/files/WholeFile.h"

#include <filesystem>
#include <fstream>

namespace platform {

std::optional<std::string> readWholeFile(const std::string& path, uint64_t maxBytes) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) return std::nullopt;
    const uintmax_t size = std::filesystem::file_size(path, error);
    if (error || size > maxBytes) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::string contents;
    char buffer[64 * 1024];
    // A short last block makes read() fail while gcount() still counts its bytes: 70000 bytes
    // arrive as 65536, then 4464.
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
        contents.append(buffer, static_cast<size_t>(in.gcount()));
        if (contents.size() > maxBytes) return std::nullopt;
    }
    if (in.bad()) return std::nullopt;
    return contents;
}

}  // namespace platform
