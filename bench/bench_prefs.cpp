// Preferences: saves of few and many changed keys in a store of 500, and in-memory reads/writes.
#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/engine/Log.h"
#include "platform/engine/Preferences.h"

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
