/*
 * Threads one running 64-bit hash through the names and contents of a list of files, and prepares
 * text and hash for comparison between runs.
 */
#include "golden/GoldenDigest.h"

#include <cstdio>

namespace golden {

uint64_t fnv1a64(std::string_view bytes, uint64_t hash) {
    // As unsigned char, a byte above 0x7f is not sign-extended into the hash's upper bits.
    for (unsigned char byte : bytes) {
        hash ^= byte;
        hash *= 0x100000001b3;
    }
    return hash;
}

uint64_t digest(const std::vector<OutputFile>& files) {
    // The NULs keep a byte moved from one file to the next from hashing alike.
    const std::string_view separator("\0", 1);
    uint64_t hash = fnv1a64("");
    for (const OutputFile& file : files) {
        hash = fnv1a64(file.name, hash);
        hash = fnv1a64(separator, hash);
        hash = fnv1a64(file.bytes, hash);
        hash = fnv1a64(separator, hash);
    }
    return hash;
}

std::string hex(uint64_t hash) {
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}

std::string withoutFolder(std::string text, const std::string& folder) {
    // An empty folder would match at every position, and the loop would insert placeholders
    // without end.
    if (folder.empty()) return text;
    const std::string placeholder = "<folder>";
    // The search resumes past the placeholder, so text just written is not searched again.
    for (size_t at = text.find(folder); at != std::string::npos;
         at = text.find(folder, at + placeholder.size())) {
        text.replace(at, folder.size(), placeholder);
    }
    return text;
}

}  // namespace golden
