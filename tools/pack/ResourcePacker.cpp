/*
 * Checks the password and gathers every file name before it opens an archive, so a refusal for
 * either costs nothing. Adding an entry only registers its source and settings with libzip; the
 * file contents are read, compressed and encrypted when the archive is closed. Every failure comes
 * back as text in the outcome, with packed left false.
 */
#include "pack/ResourcePacker.h"

#include <zip.h>

#include <algorithm>
#include <ctime>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <system_error>

namespace tools {

namespace fs = std::filesystem;

namespace {

constexpr std::size_t kPasswordLength = 38;
// A fixed time stamp for every entry, so packing the same files twice gives
// the same entries (the AES salts still differ).
constexpr std::time_t kEntryTime = 1577836800;  // 2020-01-01

// Discarding drops the pending changes and frees the handle, so an early return writes no archive.
struct ArchiveDiscarder {
    void operator()(zip_t* archive) const { zip_discard(archive); }
};
using Archive = std::unique_ptr<zip_t, ArchiveDiscarder>;

// Compares the extension in lower case, so "A.PNG" counts too. The lambda takes unsigned char
// because tolower is undefined for negative values.
bool isCompressedFormat(const fs::path& file) {
    std::string extension = file.extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension == ".png" || extension == ".jpg" || extension == ".mp3";
}

// name -> path of every file to pack, or an error.
std::optional<std::map<std::string, fs::path>> collectFiles(const std::vector<fs::path>& folders,
                                                            std::string& error) {
    std::map<std::string, fs::path> files;
    for (const fs::path& folder : folders) {
        std::error_code code;
        if (!fs::is_directory(folder, code)) {
            error = "resource folder " + folder.string() + " does not exist";
            return std::nullopt;
        }
        for (const fs::directory_entry& entry : fs::directory_iterator(folder, code)) {
            std::string name = entry.path().filename().string();
            if (!entry.is_regular_file(code)) {
                error = "resource folder " + folder.string() + " holds " + name +
                        ", which is not a plain file; only flat folders are packed";
                return std::nullopt;
            }
            // emplace keeps the first path and reports false for a name already present, within
            // the exact spelling: "a.png" and "A.png" are two names. The sorted map also fixes the
            // order of the entries.
            if (!files.emplace(name, entry.path()).second) {
                error = "two resource folders hold " + name;
                return std::nullopt;
            }
        }
        // A folder that cannot be opened gives an iterator already at its end, so the loop is
        // skipped and the code is still set here.
        if (code) {
            error = "resource folder " + folder.string() + " cannot be read: " + code.message();
            return std::nullopt;
        }
    }
    if (files.empty()) {
        error = "the resource folders are empty";
        return std::nullopt;
    }
    return files;
}

std::string archiveError(zip_t* archive) {
    return zip_strerror(archive);
}

// Registers one file with its compression, encryption and time. On failure it fills the error and
// leaves the archive for the caller to discard.
bool addFile(zip_t* archive, const std::string& name, const fs::path& path, zip_uint16_t method,
             const std::string& password, std::string& error) {
    zip_source_t* source = zip_source_file(archive, path.c_str(), 0, -1);
    if (!source) {
        error = path.string() + " cannot be read: " + archiveError(archive);
        return false;
    }
    zip_int64_t index = zip_file_add(archive, name.c_str(), source, ZIP_FL_ENC_UTF_8);
    if (index < 0) {
        // The archive owns the source only once zip_file_add succeeds; until then it must be freed
        // here.
        zip_source_free(source);
        error = name + " cannot be added: " + archiveError(archive);
        return false;
    }
    auto entry = static_cast<zip_uint64_t>(index);
    // Formats that are already compressed would hardly shrink, so they are stored; the rest is
    // deflated at level 9, the strongest.
    zip_int32_t compression = isCompressedFormat(path) ? ZIP_CM_STORE : ZIP_CM_DEFLATE;
    if (zip_set_file_compression(archive, entry, compression, 9) != 0 ||
        zip_file_set_encryption(archive, entry, method, password.c_str()) != 0 ||
        zip_file_set_mtime(archive, entry, kEntryTime, 0) != 0) {
        error = name + " cannot be set up: " + archiveError(archive);
        return false;
    }
    return true;
}

}  // namespace

bool isValidArchivePassword(const std::string& password) {
    return password.size() == kPasswordLength &&
           std::all_of(password.begin(), password.end(),
                       [](char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'); });
}

std::optional<std::string> readArchivePassword(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::string password((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Strips every trailing line break: 38 characters and "\r\n" are 40 bytes and come down to 38.
    // A trailing space stays and makes the password invalid.
    while (!password.empty() && (password.back() == '\n' || password.back() == '\r')) {
        password.pop_back();
    }
    if (!isValidArchivePassword(password)) return std::nullopt;
    return password;
}

PackOutcome packResources(const std::vector<fs::path>& folders, const fs::path& archivePath,
                          const std::string& password) {
    PackOutcome outcome;
    if (!isValidArchivePassword(password)) {
        outcome.error = "the archive password must be 38 lowercase letters and digits";
        return outcome;
    }
    auto files = collectFiles(folders, outcome.error);
    if (!files) return outcome;

    fs::path temporary = archivePath;
    // Appended to the whole name, so "res.zip" becomes "res.zip.packing" in the same folder, and
    // the rename stays within one file system.
    temporary += ".packing";
    std::error_code ignored;
    // A leftover from an interrupted run would make ZIP_EXCL refuse to open.
    fs::remove(temporary, ignored);
    int openError = 0;
    Archive archive(zip_open(temporary.c_str(), ZIP_CREATE | ZIP_EXCL, &openError));
    if (!archive) {
        // With no archive to ask, the text comes from the bare error code, and is copied before
        // the error is released.
        zip_error_t error;
        zip_error_init_with_code(&error, openError);
        outcome.error = temporary.string() + " cannot be created: " + zip_error_strerror(&error);
        zip_error_fini(&error);
        return outcome;
    }

    // The 1 asks about encrypting, which a library may lack even where it can decrypt.
    outcome.aes = zip_encryption_method_supported(ZIP_EM_AES_256, 1) != 0;
    zip_uint16_t method = outcome.aes ? ZIP_EM_AES_256 : ZIP_EM_TRAD_PKWARE;
    for (const auto& [name, path] : *files) {
        if (!addFile(archive.get(), name, path, method, password, outcome.error)) return outcome;
    }
    // Closing writes the archive; on failure the handle stays ours to discard.
    if (zip_close(archive.get()) != 0) {
        outcome.error = "the archive cannot be written: " + archiveError(archive.get());
        fs::remove(temporary, ignored);
        return outcome;
    }
    // A successful close has already freed the handle, so the deleter must not see it again.
    archive.release();

    std::error_code code;
    fs::rename(temporary, archivePath, code);
    if (code) {
        fs::remove(temporary, ignored);
        outcome.error = archivePath.string() + " cannot be put in place: " + code.message();
        return outcome;
    }
    outcome.packed = true;
    outcome.files = files->size();
    return outcome;
}

}  // namespace tools
