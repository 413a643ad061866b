// Start-up: wall time of a whole `merge-game --frames 1` run (process start, content, services,
// the start scene and its first frame, quit), headless and with an offscreen screenshot, on a
// first launch (empty data folder) and a returning one. Goal: at or under 50 ms headless and
// 100 ms with the screenshot.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

/// Runs the game once with the arguments, output discarded; its exit status, or -1.
int RunGame(const std::vector<std::string>& args) {
    std::vector<std::string> all = {std::string(QUORVIN_BIN_DIR) + "/merge-game"};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) return -1;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void StartToFirstFrame(benchmark::State& state, bool screenshot, bool returning) {
    std::string pattern = (fs::temp_directory_path() / "quorvin-bench-start-XXXXXX").string();
    const fs::path dir = mkdtemp(pattern.data()) != nullptr ? fs::path(pattern) : fs::path();
    const std::string data = (dir / "data").string();
    std::vector<std::string> args = {"--headless", "--frames", "1", "--log-level", "warning", "--data-dir", data};
    if (screenshot) {
        args.push_back("--screenshot");
        args.push_back((dir / "frame.png").string());
    }
    if (returning && RunGame(args) != 0) state.SkipWithError("the first launch failed");
    for (auto _ : state) {
        if (!returning) {
            state.PauseTiming();
            fs::remove_all(data);
            state.ResumeTiming();
        }
        auto start = std::chrono::steady_clock::now();
        int status = RunGame(args);
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        if (status != 0) state.SkipWithError("the run failed");
    }
    std::error_code ec;
    fs::remove_all(dir, ec);
}

void BM_StartToFirstFrame(benchmark::State& state) { StartToFirstFrame(state, false, state.range(0) != 0); }
BENCHMARK(BM_StartToFirstFrame)->ArgName("returning")->Arg(0)->Arg(1)->Iterations(20)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_StartToFirstFrameScreenshot(benchmark::State& state) { StartToFirstFrame(state, true, state.range(0) != 0); }
BENCHMARK(BM_StartToFirstFrameScreenshot)
    ->ArgName("returning")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(20)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
