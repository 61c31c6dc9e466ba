/*
 * Unpacks the build's resource archive once and lays out, for each session, a set of resource
 * folders and an archive in which chosen files are damaged. Preparing has to succeed before
 * anything is laid, as it fills the clean folder, the sorted file list and the set of bundled
 * names that laying reads. Undamaged files are links into the clean folder, which therefore has to
 * outlive the sessions; damaged ones are written as new files, so the clean copies never change.
 */
#include "DamagedResources.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <random>

#include "ArchivePassword.h"
#include "pack/ResourcePacker.h"
#include "platform/host/ResourceArchive.h"

namespace fs = std::filesystem;

namespace {

std::string readBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeBytes(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

}  // namespace

const char* damageName(Damage damage) {
    switch (damage) {
        case Damage::Missing:
            return "missing";
        case Damage::Truncated:
            return "truncated";
        case Damage::Garbage:
            return "garbage";
    }
    // Reached only by a value outside the three damages.
    return "";
}

// Missing has no bytes to give and is handled by the caller; whatever is not Truncated becomes
// noise here. Half is rounded down, so 5 bytes are cut to 2.
std::string damagedBytes(const std::string& bytes, Damage damage, const std::string& name) {
    if (damage == Damage::Truncated) return bytes.substr(0, bytes.size() / 2);
    // Seeding from the name gives a file the same noise in every run, so a failing session can be
    // repeated.
    std::seed_seq seed(name.begin(), name.end());
    std::mt19937 noise(seed);
    std::string garbage(bytes.size(), '\0');
    for (char& byte : garbage) byte = static_cast<char>(noise());
    return garbage;
}

// Meant to run once per object: names are appended to the list, so a second call would enter them
// twice.
bool DamagedResources::prepare(const fs::path& folder, std::string& error) {
    clean_ = folder / "clean";
    fs::create_directories(clean_);
    if (!platform::unpackResourceArchive(KELVARA_RESOURCE_ARCHIVE, kelvara::kArchivePassword,
                                         clean_.string())) {
        error = std::string("the build's archive does not unpack: ") + KELVARA_RESOURCE_ARCHIVE;
        return false;
    }
    for (const auto& entry : fs::directory_iterator(clean_)) {
        std::string name = entry.path().filename().string();
        // The folder's own note of what it holds is no resource.
        if (!name.starts_with('.')) files_.push_back(std::move(name));
    }
    // Directory order is unspecified. Sorting keeps a file's index stable, which decides the
    // damage it is played in, and the tests also search this list by bisection.
    std::sort(files_.begin(), files_.end());
    for (const auto& entry : fs::directory_iterator(KELVARA_BUNDLED_RESOURCES)) {
        bundled_.insert(entry.path().filename().string());
    }
    return true;
}

// The folder must be new for each session, because creating a link fails where one already exists.
SessionResources DamagedResources::lay(const std::map<std::string, Damage>& damage,
                                       const fs::path& folder) const {
    SessionResources session{folder / "cache", folder / "bundled", folder / "resources.zip"};
    fs::path packed = folder / "packed";
    for (const fs::path& made : {session.cacheFolder, session.bundledRoot, packed}) {
        fs::create_directories(made);
    }
    // The packer wants one file at least; the game never asks for this one.
    writeBytes(packed / "damaged-assets-session.txt", "a session of tests/damaged_assets\n");
    for (const std::string& name : files_) {
        auto damaged = damage.find(name);
        fs::path clean = clean_ / name;
        if (damaged == damage.end()) {
            fs::create_symlink(clean, session.cacheFolder / name);
            if (isBundled(name)) fs::create_symlink(clean, session.bundledRoot / name);
            continue;
        }
        // A missing file is put in none of the three places: cache, bundled folder or archive.
        if (damaged->second == Damage::Missing) continue;
        std::string bytes = damagedBytes(readBytes(clean), damaged->second, name);
        // The damaged copy goes into the archive and not into the cache folder, which holds links
        // to undamaged files only.
        writeBytes(packed / name, bytes);
        if (isBundled(name)) writeBytes(session.bundledRoot / name, bytes);
    }
    tools::PackOutcome outcome =
        tools::packResources({packed}, session.archive, kelvara::kArchivePassword);
    // A failed packing marks the test as failed but does not stop it; the session is still
    // returned.
    EXPECT_TRUE(outcome.packed) << outcome.error;
    return session;
}
