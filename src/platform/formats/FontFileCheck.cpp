/*
 * Reads a font's table directory straight from its big-endian bytes and returns a sentence about
 * the first defect, or an empty string. The path version loads the whole file into memory and
 * hands it to the byte version.
 */
#include "platform/formats/FontFileCheck.h"

#include <cstdint>
#include <optional>

#include "platform/files/WholeFile.h"

namespace platform {

namespace {

uint32_t bigEndian(std::string_view bytes, size_t at, size_t count) {
    uint32_t value = 0;
    for (size_t i = 0; i < count; ++i) value = value << 8 | static_cast<uint8_t>(bytes[at + i]);
    return value;
}

}  // namespace

std::string fontProblem(std::string_view bytes) {
    if (bytes.size() < 12) return "the file is too short for a font";
    uint32_t version = bigEndian(bytes, 0, 4);
    // A collection holds several fonts; the font engine checks those itself.
    if (bytes.substr(0, 4) == "ttcf") return {};
    if (version != 0x00010000 && bytes.substr(0, 4) != "OTTO" && bytes.substr(0, 4) != "true") {
        return "not a TrueType or OpenType font";
    }
    size_t tables = bigEndian(bytes, 4, 2);
    // A 12-byte header and 16 bytes per record: with 3 tables the directory ends at byte 60. The
    // reads in the loop stay in bounds because of this check.
    if (12 + 16 * tables > bytes.size())
        return "its table directory is cut off: the file is truncated";
    for (size_t i = 0; i < tables; ++i) {
        size_t record = 12 + 16 * i;
        // Held in 64 bits because two 32-bit values near the maximum would wrap to a small sum and
        // pass the test below.
        uint64_t offset = bigEndian(bytes, record + 8, 4);
        uint64_t length = bigEndian(bytes, record + 12, 4);
        if (offset + length > bytes.size()) {
            return "its table " + std::string(bytes.substr(record, 4)) +
                   " runs past the end: the file is truncated";
        }
    }
    return {};
}

std::string fontFileProblem(const std::string& path) {
    std::optional<std::string> bytes = readWholeFile(path);
    if (!bytes) return "the file cannot be read";
    return fontProblem(*bytes);
}

}  // namespace platform
