// The script's `dump` of the preferences part, for a store of many keys: its cost must grow
// with the number of keys, not with its square.
#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <stdlib.h>

#include <filesystem>
#include <string>

#include "platform/engine/core/Engine.h"
#include "platform/engine/prefs/Preferences.h"
#include "platform/frontend/SceneDump.h"

namespace {

void BM_DumpStore(benchmark::State& state) {
    std::string pattern = (std::filesystem::temp_directory_path() / "quorvin-bench-dump-XXXXXX").string();
    const std::string dir = mkdtemp(pattern.data()) != nullptr ? pattern : std::string();
    eng::Engine engine;
    eng::Preferences::ResetForTests();
    eng::Preferences::Open(dir);
    for (int i = 0; i < state.range(0); ++i) eng::Preferences::SetInt(fmt::format("extra.{:06}", i), i);
    for (auto _ : state) benchmark::DoNotOptimize(eng::SceneDump::Build());
    state.SetComplexityN(state.range(0));
    eng::Preferences::ResetForTests();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}
BENCHMARK(BM_DumpStore)->Arg(1000)->Arg(10000)->Arg(100000)->Complexity()->Unit(benchmark::kMillisecond);

}  // namespace
