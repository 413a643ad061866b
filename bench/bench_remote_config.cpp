// Remote configuration: reading a document of 100,000 keys, and the desktop stand-in's whole cycle
// (fetch, activate and keep the values, read them again at the next launch).
#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "platform/engine/core/Application.h"
#include "platform/engine/core/Log.h"
#include "platform/services/remoteconfig/DesktopRemoteConfig.h"
#include "platform/services/remoteconfig/RemoteConfigSource.h"
#include "platform/services/registry/Services.h"
#include "platform/services/files/TextFile.h"

namespace {

// Builds a flat JSON object of scattered keys. The step 7919 is prime and shares no factor with
// the powers of ten used here, so each key number comes up exactly once: for 1000 keys the order
// starts 0, 919, 838. Every third value, from the first on, is the number 12 and the rest are
// strings.
std::string Document(int keys) {
    std::string text = "{";
    for (int i = 0; i < keys; ++i)
        text += fmt::format("{}\"Key{:06}\": {}", i ? ", " : "", (i * 7919) % keys, i % 3 ? "\"text\"" : "12");
    return text + "}";
}

void BM_ParseRemoteDocument(benchmark::State& state) {
    // Built once before the loop, so only the parsing is timed.
    const std::string text = Document(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        eng::RemoteConfigValues values = eng::RemoteConfigSource::Parse(text);
        benchmark::DoNotOptimize(values.values.size());
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ParseRemoteDocument)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

void BM_FetchActivateAndReload(benchmark::State& state) {
    std::string pattern = (std::filesystem::temp_directory_path() / "quorvin-bench-rc-XXXXXX").string();
    const std::string dir = mkdtemp(pattern.data()) != nullptr ? pattern : std::string(".");
    eng::Log::SetStderr(false);
    eng::Application::SetDataFolder(dir);
    eng::Services::Settings().remoteConfigLatencySeconds = 0;
    eng::Services::Settings().remoteConfigSource = dir + "/source.json";
    eng::TextFile::WriteAtomically(dir + "/source.json", Document(static_cast<int>(state.range(0))));
    // The inner scope destroys the first object before the second is built, so the second has to
    // get its keys from what activation kept rather than share a live instance. Both halves count
    // towards the time.
    for (auto _ : state) {
        {
            eng::DesktopRemoteConfig rc;
            // A zero interval asks for a fetch however recent the last one was; activation starts
            // only after this wait returns.
            rc.FetchAsync(std::chrono::seconds(0)).Wait(std::chrono::minutes(1));
            rc.ActivateAsync().Wait(std::chrono::minutes(1));
        }
        eng::DesktopRemoteConfig next;
        benchmark::DoNotOptimize(next.Keys().size());
    }
    state.SetComplexityN(state.range(0));
    eng::Services::Reset();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}
BENCHMARK(BM_FetchActivateAndReload)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

}  // namespace
