// What a flush costs the frame: one changed int in a store of the game's size
// (60 keys), against SQLite used directly with the same settings (WAL,
// synchronous NORMAL, 1 KiB pages, no automatic checkpoints, the same table,
// one prepared upsert in a transaction, checkpoints out of the timing as
// ours), and against a naive store that serialises every key to an XML file
// on every flush, as a plist-style store does. Then the worst single flush
// over 100 000 in a row, with the background checkpoints they cause.

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "BenchFolder.h"
#include "FastestRun.h"
#include "platform/storage/UserDefault.h"
#include "platform/storage/WalCheckpointer.h"

namespace fs = std::filesystem;
using platform::StoredValue;
using platform::UserDefault;

namespace {

constexpr const char* kCounterKey = "achivementKilometers";

// ./x bench interleaves the repetitions of every benchmark at random; a
// figure is their median, shown with the fastest and the slowest.
void medianOfShuffled(benchmark::internal::Benchmark* benchmark) {
    keepFastestOf(benchmark->Unit(benchmark::kMicrosecond), 9);
}

// The game's own keys, then achievement flags up to 60.
std::map<std::string, StoredValue> gameValues() {
    std::map<std::string, StoredValue> values;
    for (const char* key :
         {"TotaleCoin", "TotaleLife", "currentAchivement", "BestScore", "achivementCoin",
          "achivementKilometers", "RunKilometerWithoutBooster", "RunKilometerWithoutCoin",
          "brickBreak", "countCoinByMegnat", "boosterBuyCounter", "boosterUpgradeCounter"}) {
        values[key] = 100;
    }
    for (const char* booster : {"Megnet", "Slow", "Bullet", "Shield"}) {
        for (const char* part : {"Power", "Booster", "Price"}) {
            values[std::string(booster) + part] = 3;
        }
    }
    for (int type = 1; type <= 4; ++type) {
        values["achivementBoosters_" + std::to_string(type)] = 0;
        values["achivementUsedBoosters_" + std::to_string(type)] = 0;
    }
    values["IasAppLoadeFirstTime"] = true;
    values["ScaleRatio"] = 1.0f;
    for (int pack = 1; values.size() < 60; ++pack) {
        values["achivement_Pack" + std::to_string(pack)] = pack == 1;
        values["achivement_" + std::to_string(pack)] = false;
    }
    return values;
}

void fill(UserDefault& store) {
    for (const auto& [key, value] : gameValues()) {
        std::visit(
            [&](const auto& typed) {
                using T = std::decay_t<decltype(typed)>;
                if constexpr (std::is_same_v<T, bool>) store.setBoolForKey(key, typed);
                if constexpr (std::is_same_v<T, int>) store.setIntegerForKey(key, typed);
                if constexpr (std::is_same_v<T, float>) store.setFloatForKey(key, typed);
                if constexpr (std::is_same_v<T, std::string>) store.setStringForKey(key, typed);
            },
            value);
    }
    store.flush();
}

// The naive store: every flush writes the whole map as a plist-like file.
class XmlFileStore {
  public:
    enum class Write { InPlace, TempAndRename };

    XmlFileStore(std::string path, Write write)
        : path_(std::move(path)), write_(write), values_(gameValues()) {}

    void setInteger(const std::string& key, int value) { values_[key] = value; }

    void flush() {
        std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist><dict>\n";
        for (const auto& [key, value] : values_) {
            xml += "  <key>" + key + "</key>";
            std::visit(
                [&](const auto& typed) {
                    using T = std::decay_t<decltype(typed)>;
                    if constexpr (std::is_same_v<T, bool>) xml += typed ? "<true/>" : "<false/>";
                    if constexpr (std::is_same_v<T, int>) {
                        xml += "<integer>" + std::to_string(typed) + "</integer>";
                    }
                    if constexpr (std::is_same_v<T, float>) {
                        xml += "<real>" + std::to_string(typed) + "</real>";
                    }
                    if constexpr (std::is_same_v<T, std::string>) {
                        xml += "<string>" + typed + "</string>";
                    }
                },
                value);
            xml += "\n";
        }
        xml += "</dict></plist>\n";

        const std::string target = write_ == Write::InPlace ? path_ : path_ + ".tmp";
        std::FILE* out = std::fopen(target.c_str(), "wb");
        if (!out) std::abort();
        std::fwrite(xml.data(), 1, xml.size(), out);
        std::fclose(out);
        if (write_ == Write::TempAndRename) std::rename(target.c_str(), path_.c_str());
    }

  private:
    std::string path_;
    Write write_;
    std::map<std::string, StoredValue> values_;
};

// The cost a frame pays: checkpoints run off the frame at the game's pace,
// so they are kept out of this loop (the worst case below has them).
void BM_StoreFlushOneInt(benchmark::State& state) {
    BenchFolder folder;
    UserDefault store;
    store.open(folder.file(UserDefault::kDefaultFileName));
    fill(store);
    int counter = 0;
    for (auto _ : state) {
        store.setIntegerForKey(kCounterKey, ++counter);
        if (!store.flush()) state.SkipWithError("a flush met a checkpoint");
        if (counter % (platform::WalCheckpointer::kCheckpointAfterFrames / 2) == 0) {
            state.PauseTiming();
            store.checkpoint();
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_StoreFlushOneInt)->Apply(medianOfShuffled);

// The same commit written by hand: what SQLite itself costs.
class DirectSqlite {
  public:
    explicit DirectSqlite(const std::string& path) {
        if (sqlite3_open(path.c_str(), &db_) != SQLITE_OK) std::abort();
        run("PRAGMA page_size=1024; PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;"
            "PRAGMA wal_autocheckpoint=0;"
            "CREATE TABLE entries(key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value)"
            " WITHOUT ROWID");
        prepare("BEGIN", begin_);
        prepare("INSERT OR REPLACE INTO entries(key, type, value) VALUES(?1, 'int', ?2)", upsert_);
        prepare("COMMIT", commit_);
        for (const auto& [key, value] : gameValues()) write(key, 0);
    }
    ~DirectSqlite() {
        for (sqlite3_stmt* statement : {begin_, upsert_, commit_}) sqlite3_finalize(statement);
        sqlite3_close(db_);
    }

    void write(const std::string& key, int value) {
        step(begin_);
        sqlite3_bind_text(upsert_, 1, key.c_str(), static_cast<int>(key.size()), SQLITE_STATIC);
        sqlite3_bind_int(upsert_, 2, value);
        step(upsert_);
        step(commit_);
    }
    void checkpoint() { run("PRAGMA wal_checkpoint(TRUNCATE)"); }

  private:
    void run(const char* sql) {
        if (sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) != SQLITE_OK) std::abort();
    }
    void prepare(const char* sql, sqlite3_stmt*& statement) {
        if (sqlite3_prepare_v2(db_, sql, -1, &statement, nullptr) != SQLITE_OK) std::abort();
    }
    static void step(sqlite3_stmt* statement) {
        if (sqlite3_step(statement) != SQLITE_DONE) std::abort();
        sqlite3_reset(statement);
    }

    sqlite3* db_ = nullptr;
    sqlite3_stmt* begin_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* commit_ = nullptr;
};

void BM_DirectSqliteOneInt(benchmark::State& state) {
    BenchFolder folder;
    DirectSqlite store(folder.file("direct.sqlite"));
    int counter = 0;
    for (auto _ : state) {
        store.write(kCounterKey, ++counter);
        if (counter % (platform::WalCheckpointer::kCheckpointAfterFrames / 2) == 0) {
            state.PauseTiming();
            store.checkpoint();
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_DirectSqliteOneInt)->Apply(medianOfShuffled);

void BM_XmlRewriteInPlace(benchmark::State& state) {
    BenchFolder folder;
    XmlFileStore store(folder.file("UserDefault.xml"), XmlFileStore::Write::InPlace);
    int counter = 0;
    for (auto _ : state) {
        store.setInteger(kCounterKey, ++counter);
        store.flush();
    }
}
BENCHMARK(BM_XmlRewriteInPlace)->Apply(medianOfShuffled);

void BM_XmlRewriteTempAndRename(benchmark::State& state) {
    BenchFolder folder;
    XmlFileStore store(folder.file("UserDefault.xml"), XmlFileStore::Write::TempAndRename);
    int counter = 0;
    for (auto _ : state) {
        store.setInteger(kCounterKey, ++counter);
        store.flush();
    }
}
BENCHMARK(BM_XmlRewriteTempAndRename)->Apply(medianOfShuffled);

// As fast as flushes go: a checkpoint every thousand or so, and many flushes
// meeting one, far more than at one flush a frame. The benchmark's time is
// the whole loop; the figures are counters.
void BM_WorstFlushOfManyInARow(benchmark::State& state) {
    constexpr int kFlushes = 100000;
    for (auto _ : state) {
        BenchFolder folder;
        const std::string path = folder.file(UserDefault::kDefaultFileName);
        UserDefault store;
        store.open(path);
        fill(store);

        std::vector<double> committedMs;
        committedMs.reserve(kFlushes);
        double worstHandedOverMs = 0;
        // A read from memory in the same loop: how far the machine alone, not
        // the store, stretches a timed call (preemption by other processes).
        double worstReadMs = 0;
        volatile int sink = 0;
        long long handedOver = 0;
        long long largestLog = 0;
        for (int counter = 1; static_cast<int>(committedMs.size()) < kFlushes; ++counter) {
            store.setIntegerForKey(kCounterKey, counter);
            auto start = std::chrono::steady_clock::now();
            bool flushed = store.flush();
            double ms =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                    .count();
            auto readStart = std::chrono::steady_clock::now();
            sink = sink + store.getIntegerForKey(kCounterKey);
            worstReadMs = std::max(worstReadMs, std::chrono::duration<double, std::milli>(
                                                    std::chrono::steady_clock::now() - readStart)
                                                    .count());
            if (flushed) {
                committedMs.push_back(ms);
            } else {
                ++handedOver;
                worstHandedOverMs = std::max(worstHandedOverMs, ms);
            }
            if (counter % 500 == 0) {
                std::error_code error;
                auto size = fs::file_size(path + "-wal", error);
                if (!error) largestLog = std::max(largestLog, static_cast<long long>(size));
            }
        }
        std::sort(committedMs.begin(), committedMs.end());
        auto percentile = [&](double p) {
            return committedMs[static_cast<size_t>(p * (committedMs.size() - 1))];
        };
        state.counters["worst_flush_ms"] = std::max(committedMs.back(), worstHandedOverMs);
        state.counters["median_flush_ms"] = percentile(0.5);
        state.counters["p99_flush_ms"] = percentile(0.99);
        state.counters["p999_flush_ms"] = percentile(0.999);
        state.counters["handed_over"] = static_cast<double>(handedOver);
        state.counters["worst_handed_over_ms"] = worstHandedOverMs;
        state.counters["worst_read_ms"] = worstReadMs;
        state.counters["largest_log_kib"] = largestLog / 1024.0;
    }
}
BENCHMARK(BM_WorstFlushOfManyInARow)
    ->Iterations(1)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
