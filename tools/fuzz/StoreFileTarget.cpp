// A store file found on disk, whatever its bytes: the store opens over it,
// either reading it or moving it and its log aside untouched and starting
// empty; then what it read and what is written next survive a flush, a close
// and an opening again, with nothing more moved aside.
//
// The input is the database file, optionally followed by kLogMarker and the
// bytes of its write-ahead log.

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>

#include "FuzzTargets.h"
#include "ScratchFolder.h"
#include "platform/storage/UserDefault.h"

namespace fuzz {

namespace fs = std::filesystem;
using platform::StoredValue;
using platform::UserDefault;

namespace {

constexpr std::string_view kLogMarker = "\n--- write-ahead log ---\n";

using Values = std::map<std::string, StoredValue>;

std::string readBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

void writeBytes(const fs::path& path, std::string_view bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::vector<fs::path> movedAside(const fs::path& folder) {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(folder)) {
        std::string name = entry.path().filename().string();
        if (name.find(".corrupt-") != std::string::npos && !name.ends_with("-wal")) {
            found.push_back(entry.path());
        }
    }
    return found;
}

Values valuesOf(const UserDefault& store) {
    Values values;
    store.forEachValue(
        [&](const std::string& key, const StoredValue& value) { values.emplace(key, value); });
    return values;
}

// NaN is the one float that is not equal to itself.
bool sameValue(const StoredValue& a, const StoredValue& b) {
    const float* x = std::get_if<float>(&a);
    const float* y = std::get_if<float>(&b);
    if (x && y && std::isnan(*x) && std::isnan(*y)) return true;
    return a == b;
}

std::string compare(const Values& expected, const Values& found) {
    for (const auto& [key, value] : expected) {
        auto it = found.find(key);
        if (it == found.end()) return "key \"" + key + "\" is lost";
        if (!sameValue(value, it->second)) return "key \"" + key + "\" changed";
    }
    if (found.size() != expected.size()) return "keys appeared from nowhere";
    return "";
}

// Writes a value of every type and gives the first key read another type, as
// a game update might.
void writeSome(UserDefault& store, const Values& read) {
    store.setBoolForKey("isSoundOn", true);
    store.setIntegerForKey("totalCoin", 1234);
    store.setFloatForKey("scaleRatio", 0.75f);
    store.setStringForKey("playerName", "k\xc3\xa9lvara");
    if (!read.empty()) {
        const std::string& first = read.begin()->first;
        if (std::holds_alternative<std::string>(read.begin()->second)) {
            store.setIntegerForKey(first, 7);
        } else {
            store.setStringForKey(first, "replaced");
        }
    }
}

}  // namespace

std::string runStoreFile(std::string_view input) {
    std::string_view database = input;
    std::optional<std::string_view> writeAheadLog;
    if (size_t marker = input.find(kLogMarker); marker != std::string_view::npos) {
        database = input.substr(0, marker);
        writeAheadLog = input.substr(marker + kLogMarker.size());
    }
    const fs::path folder = ScratchFolder::instance().pathOf("store");
    fs::remove_all(folder);
    fs::create_directories(folder);
    const fs::path path = folder / UserDefault::kDefaultFileName;
    writeBytes(path, database);
    if (writeAheadLog) writeBytes(path.string() + "-wal", *writeAheadLog);

    Values expected;
    {
        UserDefault store;
        if (!store.open(path.string())) return "no store over the file";
        std::vector<fs::path> aside = movedAside(folder);
        if (aside.size() > 1) return "moved aside more than once";
        if (!aside.empty()) {
            if (readBytes(aside.front()) != database) return "the file moved aside was changed";
            if (writeAheadLog && !writeAheadLog->empty() &&
                readBytes(aside.front().string() + "-wal") != *writeAheadLog) {
                return "the log moved aside was changed";
            }
        }
        writeSome(store, valuesOf(store));
        store.flush();
        expected = valuesOf(store);
    }  // Closing commits what the flush may have handed to a running checkpoint.

    size_t asideBefore = movedAside(folder).size();
    UserDefault again;
    if (!again.open(path.string())) return "the store's own file does not open again";
    if (movedAside(folder).size() != asideBefore) return "the store's own file was moved aside";
    return compare(expected, valuesOf(again));
}

}  // namespace fuzz
