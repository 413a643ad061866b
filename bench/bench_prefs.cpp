// Preferences: saves of few and many changed keys in a store of 500 (with latency percentiles
// beside a raw SQLite baseline), and in-memory reads/writes.
#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <sqlite3.h>
#include <stdlib.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "platform/engine/core/Log.h"
#include "platform/engine/prefs/Preferences.h"

namespace {

constexpr int kStoreSize = 500;

/// A store of kStoreSize saved keys in a fresh temporary folder, removed at the end.
class PrefsStore {
public:
    PrefsStore() {
        std::string pattern = (std::filesystem::temp_directory_path() / "quorvin-bench-prefs-XXXXXX").string();
        dir_ = mkdtemp(pattern.data()) != nullptr ? pattern : std::string();
        eng::Preferences::ResetForTests();
        eng::Preferences::Open(dir_);
        for (int i = 0; i < kStoreSize; ++i) {
            keys_.push_back(fmt::format("key{}", i));
            if (i % 3 == 0) eng::Preferences::SetInt(keys_.back(), i);
            if (i % 3 == 1) eng::Preferences::SetFloat(keys_.back(), static_cast<float>(i) * 0.5f);
            if (i % 3 == 2) eng::Preferences::SetString(keys_.back(), "01/01/2024 00:00:00 value " + keys_.back());
        }
        eng::Preferences::Save();
    }
    ~PrefsStore() {
        eng::Preferences::ResetForTests();
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    const std::string& Key(int i) const { return keys_[static_cast<std::size_t>(i)]; }

private:
    std::string dir_;
    std::vector<std::string> keys_;
};

void BM_SaveChangedKeys(benchmark::State& state) {
    PrefsStore store;
    const int changed = static_cast<int>(state.range(0));
    int value = 0;
    for (auto _ : state) {
        ++value;
        for (int i = 0; i < changed; ++i) eng::Preferences::SetInt(store.Key(i * 3), value);
        if (!eng::Preferences::Save()) state.SkipWithError("save failed");
    }
}
BENCHMARK(BM_SaveChangedKeys)->Arg(1)->Arg(50)->Unit(benchmark::kMicrosecond);

/// Latency percentiles of the timed iterations, as counters (microseconds).
class Latencies {
public:
    explicit Latencies(std::size_t expected) { samples_.reserve(expected); }
    void Add(std::chrono::steady_clock::duration d) {
        samples_.push_back(std::chrono::duration<double, std::micro>(d).count());
    }
    void Report(benchmark::State& state) {
        if (samples_.empty()) return;
        std::sort(samples_.begin(), samples_.end());
        auto at = [&](double q) {
            std::size_t i = static_cast<std::size_t>(q * static_cast<double>(samples_.size() - 1));
            return samples_[i];
        };
        state.counters["p50_us"] = at(0.50);
        state.counters["p99_us"] = at(0.99);
        state.counters["p99.9_us"] = at(0.999);
        state.counters["max_us"] = samples_.back();
        state.counters["over16.7ms"] =
            static_cast<double>(samples_.end() - std::upper_bound(samples_.begin(), samples_.end(), 16700.0));
    }

private:
    std::vector<double> samples_;
};

constexpr int kSaves = 20000;

/// Saves of one key in a 500-key store, kSaves times, `pause` apart (outside the timing).
/// `preempted` counts the saves during which the thread was switched out for another (not
/// waiting on anything: the machine had more runnable threads than cores); `checkpoints` the
/// worker's completed checkpoints.
void SaveOneKey(benchmark::State& state, std::chrono::microseconds pause) {
    PrefsStore store;
    Latencies latencies(kSaves);
    const std::uint64_t checkpointsBefore = eng::Preferences::Store().Checkpointer().Completed();
    int value = 0;
    int preempted = 0;
    for (auto _ : state) {
        ++value;
        eng::Preferences::SetInt(store.Key(value % (kStoreSize / 3) * 3), value);
        rusage before{};
        getrusage(RUSAGE_THREAD, &before);
        auto start = std::chrono::steady_clock::now();
        bool saved = eng::Preferences::Save();
        latencies.Add(std::chrono::steady_clock::now() - start);
        rusage after{};
        getrusage(RUSAGE_THREAD, &after);
        preempted += after.ru_nivcsw != before.ru_nivcsw ? 1 : 0;
        if (!saved) state.SkipWithError("save failed");
        if (pause.count() > 0) std::this_thread::sleep_for(pause);
    }
    eng::Preferences::Store().Checkpointer().WaitIdle();
    latencies.Report(state);
    state.counters["preempted"] = preempted;
    state.counters["checkpoints"] =
        static_cast<double>(eng::Preferences::Store().Checkpointer().Completed() - checkpointsBefore);
}

// A save every quarter of a millisecond, the thread sleeping in between as a frame thread does
// (it saves at most once a frame) (goal: p50 <= 50 us, p99 <= 250 us, p99.9 <= 1 ms, none over
// 16.7 ms).
void BM_SaveOneKey(benchmark::State& state) { SaveOneKey(state, std::chrono::microseconds(250)); }
BENCHMARK(BM_SaveOneKey)->Iterations(kSaves)->Unit(benchmark::kMicrosecond);

// The same saves back to back (no goal): the thread never sleeps, so on a machine with more
// runnable threads than cores the scheduler takes the core from it every few milliseconds, in
// the middle of about one save in a hundred ('preempted'), whatever the save does.
void BM_SaveOneKeyBackToBack(benchmark::State& state) { SaveOneKey(state, std::chrono::microseconds(0)); }
BENCHMARK(BM_SaveOneKeyBackToBack)->Iterations(kSaves)->Unit(benchmark::kMicrosecond);

// The same upsert straight through SQLite (WAL, synchronous=NORMAL, its automatic checkpoint),
// with prepared statements: the raw baseline beside BM_SaveOneKey.
void BM_SaveOneKeyRawSqlite(benchmark::State& state) {
    std::string pattern = (std::filesystem::temp_directory_path() / "quorvin-bench-raw-XXXXXX").string();
    std::string dir = mkdtemp(pattern.data()) != nullptr ? pattern : std::string();
    sqlite3* db = nullptr;
    sqlite3_open((dir + "/raw.sqlite3").c_str(), &db);
    sqlite3_exec(db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;"
                     "CREATE TABLE entries(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) WITHOUT ROWID;",
                 nullptr, nullptr, nullptr);
    sqlite3_stmt* begin = nullptr;
    sqlite3_stmt* commit = nullptr;
    sqlite3_stmt* upsert = nullptr;
    sqlite3_prepare_v2(db, "BEGIN IMMEDIATE", -1, &begin, nullptr);
    sqlite3_prepare_v2(db, "COMMIT", -1, &commit, nullptr);
    sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO entries(key, type, value) VALUES(?1, ?2, ?3)", -1, &upsert,
                       nullptr);
    std::vector<std::string> keys;
    for (int i = 0; i < kStoreSize; ++i) keys.push_back(fmt::format("key{}", i));
    auto put = [&](const std::string& key, int v) {
        sqlite3_bind_text(upsert, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        sqlite3_bind_int(upsert, 2, 1);
        sqlite3_bind_int64(upsert, 3, v);
        sqlite3_step(upsert);
        sqlite3_reset(upsert);
    };
    sqlite3_step(begin);
    sqlite3_reset(begin);
    for (int i = 0; i < kStoreSize; ++i) put(keys[static_cast<std::size_t>(i)], i);
    sqlite3_step(commit);
    sqlite3_reset(commit);
    Latencies latencies(kSaves);
    int value = 0;
    for (auto _ : state) {
        ++value;
        auto start = std::chrono::steady_clock::now();
        sqlite3_step(begin);
        sqlite3_reset(begin);
        put(keys[static_cast<std::size_t>(value % kStoreSize)], value);
        if (sqlite3_step(commit) != SQLITE_DONE) state.SkipWithError("commit failed");
        sqlite3_reset(commit);
        latencies.Add(std::chrono::steady_clock::now() - start);
    }
    latencies.Report(state);
    sqlite3_finalize(begin);
    sqlite3_finalize(commit);
    sqlite3_finalize(upsert);
    sqlite3_close(db);
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}
BENCHMARK(BM_SaveOneKeyRawSqlite)->Iterations(kSaves)->Unit(benchmark::kMicrosecond);

void BM_GetInt(benchmark::State& state) {
    PrefsStore store;
    for (auto _ : state) benchmark::DoNotOptimize(eng::Preferences::GetInt(store.Key(249), -1));
}
BENCHMARK(BM_GetInt);

void BM_SetString(benchmark::State& state) {
    PrefsStore store;
    const std::string values[2] = {"01/02/2024 10:00:00", "01/02/2024 10:00:01"};
    int n = 0;
    for (auto _ : state) eng::Preferences::SetString(store.Key(2), values[++n & 1]);
}
BENCHMARK(BM_SetString);

}  // namespace
