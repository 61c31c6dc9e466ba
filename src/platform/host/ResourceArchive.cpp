#include "platform/host/ResourceArchive.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zip.h>
#include <zlib.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <thread>
#include <vector>

#include "platform/host/FolderLock.h"
#include "platform/host/UnpackedMarker.h"
#include "platform/runtime/Log.h"

namespace platform {

namespace fs = std::filesystem;

namespace {

enum class EntryOutcome { Unpacked, Kept, Failed, WrongPassword };

bool isWrongPassword(zip_t* archive) {
    int code = zip_error_code_zip(zip_get_error(archive));
    return code == ZIP_ER_WRONGPASSWD || code == ZIP_ER_NOPASSWD;
}

bool isSymlinkEntry(zip_t* archive, zip_uint64_t index) {
    zip_uint8_t system = 0;
    zip_uint32_t attributes = 0;
    if (zip_file_get_external_attributes(archive, index, 0, &system, &attributes) != 0) {
        return false;
    }
    return system == ZIP_OPSYS_UNIX && S_ISLNK(static_cast<mode_t>(attributes >> 16));
}

// What stands where the unpack must put something of its own: a link or a
// file, removed without following it, or a folder, removed with everything
// in it (links inside are removed, never followed). Only ever a path under
// the cache folder, whose parents are real folders of it.
bool clearInTheWay(const fs::path& path, const char* what) {
    std::error_code error;
    const bool folder = fs::is_directory(fs::symlink_status(path, error));
    fs::remove_all(path, error);
    log("resource archive: %s stood where %s goes; removed it%s",
        folder ? "a folder" : "a file or link", what, error ? " in part" : "");
    return !error;
}

// Walks down from `root`, creating what is missing. A link or a file on the
// way would carry the entry somewhere else: it is removed, and a folder made
// in its place.
bool makeFoldersInside(const fs::path& root, const fs::path& relative) {
    fs::path current = root;
    for (const auto& part : relative) {
        current /= part;
        struct stat info {};
        if (lstat(current.c_str(), &info) == 0 && !S_ISDIR(info.st_mode)) {
            if (!clearInTheWay(current, ("the folder " + current.string()).c_str())) return false;
        }
        if (lstat(current.c_str(), &info) != 0) {
            if (errno != ENOENT) return false;
            if (mkdir(current.c_str(), 0755) != 0 && errno != EEXIST) return false;
            if (lstat(current.c_str(), &info) != 0) return false;
        }
        if (!S_ISDIR(info.st_mode)) return false;
    }
    return true;
}

int openTemporary(const fs::path& temporary) {
    return open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0644);
}

bool writeAll(int descriptor, const char* data, size_t size) {
    while (size > 0) {
        ssize_t written = write(descriptor, data, size);
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += written;
        size -= static_cast<size_t>(written);
    }
    return true;
}

EntryOutcome writeEntry(zip_t* archive, zip_uint64_t index, const zip_stat_t& stat,
                        const fs::path& root, const fs::path& relative, UnpackedFile& written) {
    zip_file_t* file = zip_fopen_index(archive, index, 0);
    if (!file) {
        if (isWrongPassword(archive)) return EntryOutcome::WrongPassword;
        log("resource archive entry %s cannot be read: %s", stat.name, zip_strerror(archive));
        return EntryOutcome::Failed;
    }

    // The data goes to a temporary file in the folder itself, and the entry's
    // folders are made once it has checked out, so that an entry that fails
    // leaves nothing behind: traditional encryption lets about one wrong
    // password in 256 past an entry's check, to fail only on the data.
    // O_NOFOLLOW: a link planted under the temporary name is not followed;
    // the rename below replaces a link at the real name instead of writing
    // through it.
    // Named after this process too: another one unpacking into the same
    // folder never writes to this one's file.
    fs::path temporary =
        root / (".unpacking-" + std::to_string(getpid()) + "-" + std::to_string(index));
    int descriptor = openTemporary(temporary);
    // A link or a folder at the temporary name: cleared, then once more.
    if (descriptor < 0 && (errno == ELOOP || errno == EISDIR) &&
        clearInTheWay(temporary, "a temporary file")) {
        descriptor = openTemporary(temporary);
    }
    if (descriptor < 0) {
        zip_fclose(file);
        log("resource archive entry %s cannot be written", stat.name);
        return EntryOutcome::Failed;
    }

    std::vector<char> buffer(64 * 1024);
    zip_uint64_t total = 0;
    uLong crc = crc32(0L, Z_NULL, 0);
    bool good = true;
    for (;;) {
        zip_int64_t count = zip_fread(file, buffer.data(), buffer.size());
        if (count == 0) break;
        if (count < 0 || !writeAll(descriptor, buffer.data(), static_cast<size_t>(count))) {
            good = false;
            break;
        }
        crc = crc32(crc, reinterpret_cast<const Bytef*>(buffer.data()), static_cast<uInt>(count));
        total += static_cast<zip_uint64_t>(count);
    }
    written = {total, static_cast<uint32_t>(crc)};
    // Closing checks the CRC of what was read.
    good = zip_fclose(file) == 0 && good;
    good = close(descriptor) == 0 && good;
    if (good && (stat.valid & ZIP_STAT_SIZE) && total != stat.size) good = false;
    bool inTheWay = good && !makeFoldersInside(root, relative.parent_path());
    const fs::path target = root / relative;
    if (good && !inTheWay && rename(temporary.c_str(), target.c_str()) != 0) {
        // A folder where the file goes: cleared, then once more.
        good = (errno == EISDIR || errno == ENOTEMPTY || errno == EEXIST) &&
               clearInTheWay(target, ("the file " + target.string()).c_str()) &&
               rename(temporary.c_str(), target.c_str()) == 0;
    }
    if (!good || inTheWay) {
        unlink(temporary.c_str());
        log(inTheWay ? "resource archive entry %s: its folder cannot be made; skipped"
                     : "resource archive entry %s is damaged or cannot be put in place",
            stat.name);
        return EntryOutcome::Failed;
    }
    return EntryOutcome::Unpacked;
}

bool matchesKeptFile(const UnpackedFiles* kept, const fs::path& root, const std::string& relative) {
    if (!kept) return false;
    auto file = kept->find(relative);
    return file != kept->end() && cachedFileMatches(root.string(), relative, file->second);
}

// `inPlace` gets the entry's file once it is in place, kept or written.
EntryOutcome unpackEntry(zip_t* archive, zip_uint64_t index, const fs::path& root,
                         const UnpackedFiles* kept, UnpackedFiles& inPlace) {
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_stat_index(archive, index, 0, &stat) != 0 || !(stat.valid & ZIP_STAT_NAME)) {
        log("resource archive entry %llu cannot be read: %s",
            static_cast<unsigned long long>(index), zip_strerror(archive));
        return EntryOutcome::Failed;
    }
    std::string_view name = stat.name;
    auto relative = safeEntryPath(name);
    if (!relative) {
        log("resource archive entry %s would leave the cache folder; skipped", stat.name);
        return EntryOutcome::Failed;
    }
    if (isSymlinkEntry(archive, index)) {
        log("resource archive entry %s is a symbolic link; skipped", stat.name);
        return EntryOutcome::Failed;
    }

    bool isFolder = name.ends_with('/') || relative->empty();
    if (!isFolder) {
        if (matchesKeptFile(kept, root, *relative)) {
            inPlace[*relative] = kept->at(*relative);
            return EntryOutcome::Kept;
        }
        UnpackedFile written;
        EntryOutcome outcome = writeEntry(archive, index, stat, root, *relative, written);
        if (outcome == EntryOutcome::Unpacked) inPlace[*relative] = written;
        return outcome;
    }
    if (!makeFoldersInside(root, *relative)) {
        log("resource archive entry %s: its folder cannot be made; skipped", stat.name);
        return EntryOutcome::Failed;
    }
    return EntryOutcome::Unpacked;
}

}  // namespace

bool makeCacheFolder(const std::string& folder) {
    std::error_code error;
    fs::create_directories(folder, error);
    if (error) {
        // A file or a link to no folder in its place: the host's own path,
        // so it goes, and the folder is made once more.
        const fs::file_status found = fs::symlink_status(folder, error);
        if (fs::exists(found) && !fs::is_directory(fs::status(folder, error))) {
            clearInTheWay(folder, ("the cache folder " + folder).c_str());
        }
        fs::create_directories(folder, error);
    }
    if (error || !fs::is_directory(folder, error)) {
        log("cache folder %s cannot be created: %s", folder.c_str(),
            error ? error.message().c_str() : "something else stands there");
        return false;
    }
    return true;
}

std::optional<std::string> safeEntryPath(std::string_view entryName) {
    if (entryName.empty() || entryName.front() == '/') return std::nullopt;
    if (entryName.find('\\') != std::string_view::npos) return std::nullopt;
    if (entryName.find('\0') != std::string_view::npos) return std::nullopt;
    std::string result;
    while (!entryName.empty()) {
        size_t slash = entryName.find('/');
        std::string_view part = entryName.substr(0, slash);
        entryName =
            slash == std::string_view::npos ? std::string_view{} : entryName.substr(slash + 1);
        if (part.empty() || part == ".") continue;
        if (part == "..") return std::nullopt;
        if (!result.empty()) result.push_back('/');
        result.append(part);
    }
    return result;
}

bool unpackResourceArchive(const std::string& archivePath, const std::string& password,
                           const std::string& folder, int threads) {
    if (archivePath.empty() || folder.empty()) {
        log("resource archive: no archive or no cache folder is set");
        return false;
    }
    std::error_code error;
    fs::path root = fs::absolute(folder, error);
    if (error || !makeCacheFolder(root.string())) return false;

    // One unpack at a time in a folder: a second copy of the game waits for
    // the first one's to end, then finds the same files in place.
    FolderLock lock;
    if (!lock.take(root.string(), FolderLock::Wait::UntilFree)) {
        log("resource archive: %s", lock.error().c_str());
        return false;
    }

    const std::optional<std::string> fingerprint = archiveFingerprint(archivePath);
    std::optional<UnpackedMarker> marker = readUnpackedMarker(root.string());
    const bool sameArchive = fingerprint && marker && marker->archive == *fingerprint;
    // Until this unpack is whole, the folder claims no archive.
    removeUnpackedMarker(root.string());

    const int shares = std::max(threads, 1);
    std::vector<UnpackedFiles> inPlace(static_cast<size_t>(shares));
    std::vector<char> succeeded(static_cast<size_t>(shares), 0);
    auto unpackShare = [&](int share) {
        ResourceUnpacker unpacker(archivePath, password, root.string(), {share, shares},
                                  sameArchive ? &marker->files : nullptr);
        while (unpacker.unpackNext()) {
        }
        succeeded[static_cast<size_t>(share)] = unpacker.succeeded();
        inPlace[static_cast<size_t>(share)] = unpacker.filesInPlace();
    };
    std::vector<std::thread> helpers;
    for (int share = 1; share < shares; ++share) helpers.emplace_back(unpackShare, share);
    unpackShare(0);
    for (std::thread& helper : helpers) helper.join();

    if (!std::all_of(succeeded.begin(), succeeded.end(), [](char s) { return s != 0; })) {
        return false;
    }
    if (fingerprint) {
        UnpackedMarker whole{*fingerprint, {}};
        for (UnpackedFiles& files : inPlace) whole.files.merge(files);
        writeUnpackedMarker(root.string(), whole);
    }
    return true;
}

void ResourceUnpacker::ArchiveCloser::operator()(zip_t* archive) const {
    zip_discard(archive);
}

ResourceUnpacker::ResourceUnpacker(const std::string& archivePath, const std::string& password,
                                   const std::string& folder, UnpackShare share,
                                   const UnpackedFiles* kept)
    : archivePath_(archivePath),
      next_(std::max<int64_t>(share.first, 0)),
      step_(std::max<int64_t>(share.step, 1)),
      kept_(kept) {
    if (archivePath.empty() || folder.empty()) {
        log("resource archive: no archive or no cache folder is set");
        finish(false);
        return;
    }
    int openError = 0;
    archive_.reset(zip_open(archivePath.c_str(), ZIP_RDONLY, &openError));
    if (!archive_) {
        zip_error_t error;
        zip_error_init_with_code(&error, openError);
        log("resource archive %s cannot be opened: %s", archivePath.c_str(),
            zip_error_strerror(&error));
        zip_error_fini(&error);
        finish(false);
        return;
    }
    if (zip_set_default_password(archive_.get(), password.empty() ? nullptr : password.c_str()) !=
        0) {
        finish(false);
        return;
    }
    std::error_code error;
    fs::path root = fs::absolute(folder, error);
    if (error || !makeCacheFolder(root.string())) {
        finish(false);
        return;
    }
    root_ = root.string();
    count_ = zip_get_num_entries(archive_.get(), 0);
}

ResourceUnpacker::~ResourceUnpacker() = default;

bool ResourceUnpacker::unpackNext() {
    if (finished_) return false;
    if (next_ >= count_) {
        finish(allUnpacked_);
        return false;
    }
    // The first file is always decrypted: a file kept from before says
    // nothing about the password.
    const UnpackedFiles* kept = decrypted_ > 0 ? kept_ : nullptr;
    const auto index = static_cast<zip_uint64_t>(next_);
    next_ += step_;
    switch (unpackEntry(archive_.get(), index, root_, kept, inPlace_)) {
        case EntryOutcome::Unpacked:
            break;
        case EntryOutcome::Kept:
            return true;
        case EntryOutcome::Failed:
            allUnpacked_ = false;
            break;
        case EntryOutcome::WrongPassword:
            // One password opens the whole archive; trying the rest would
            // only repeat the same failure.
            log("resource archive %s: the password does not open it", archivePath_.c_str());
            finish(false);
            return false;
    }
    ++decrypted_;
    return true;
}

void ResourceUnpacker::finish(bool allUnpacked) {
    allUnpacked_ = allUnpacked;
    finished_ = true;
    archive_.reset();
}

}  // namespace platform
