#include "platform/host/ResourceArchive.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zip.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <vector>

#include "platform/host/FolderLock.h"
#include "platform/runtime/Log.h"

namespace platform {

namespace fs = std::filesystem;

namespace {

enum class EntryOutcome { Unpacked, Failed, WrongPassword };

struct ArchiveCloser {
    void operator()(zip_t* archive) const { zip_discard(archive); }
};
using Archive = std::unique_ptr<zip_t, ArchiveCloser>;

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
                        const fs::path& root, const fs::path& relative) {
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
    bool good = true;
    for (;;) {
        zip_int64_t count = zip_fread(file, buffer.data(), buffer.size());
        if (count == 0) break;
        if (count < 0 || !writeAll(descriptor, buffer.data(), static_cast<size_t>(count))) {
            good = false;
            break;
        }
        total += static_cast<zip_uint64_t>(count);
    }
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

EntryOutcome unpackEntry(zip_t* archive, zip_uint64_t index, const fs::path& root) {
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
    if (!isFolder) return writeEntry(archive, index, stat, root, *relative);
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
                           const std::string& folder) {
    if (archivePath.empty() || folder.empty()) {
        log("resource archive: no archive or no cache folder is set");
        return false;
    }
    int openError = 0;
    Archive archive(zip_open(archivePath.c_str(), ZIP_RDONLY, &openError));
    if (!archive) {
        zip_error_t error;
        zip_error_init_with_code(&error, openError);
        log("resource archive %s cannot be opened: %s", archivePath.c_str(),
            zip_error_strerror(&error));
        zip_error_fini(&error);
        return false;
    }
    if (zip_set_default_password(archive.get(), password.empty() ? nullptr : password.c_str()) !=
        0) {
        return false;
    }

    std::error_code error;
    fs::path root = fs::absolute(folder, error);
    if (error || !makeCacheFolder(root.string())) return false;

    // One unpack at a time in a folder: a second copy of the game waits for
    // the first one's to end, then puts the same files in place again.
    FolderLock lock;
    if (!lock.take(root.string(), FolderLock::Wait::UntilFree)) {
        log("resource archive: %s", lock.error().c_str());
        return false;
    }

    bool allUnpacked = true;
    zip_int64_t count = zip_get_num_entries(archive.get(), 0);
    for (zip_int64_t index = 0; index < count; ++index) {
        switch (unpackEntry(archive.get(), static_cast<zip_uint64_t>(index), root)) {
            case EntryOutcome::Unpacked:
                break;
            case EntryOutcome::Failed:
                allUnpacked = false;
                break;
            case EntryOutcome::WrongPassword:
                // One password opens the whole archive; trying the rest
                // would only repeat the same failure.
                log("resource archive %s: the password does not open it", archivePath.c_str());
                return false;
        }
    }
    return allUnpacked;
}

}  // namespace platform
