// One frame of the board screen: the real "QS_Merge" started through the application's start-up
// with all 14 slots holding creatures, while an injected finger drags the creature of slot 0 back
// and forth across the arena, and with no finger on it. No rendering. Reports the frame's p50
// and p99 over the run, in CPU time of the thread (what the frame's logic costs, whatever else
// runs on the machine) and in wall time.
#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "SeededBoard.h"

namespace {

using bench_support::kDt;
using bench_support::Report;
using bench_support::ThreadMicros;

/// Times the frames of the loaded board; `drag` moves a finger across the arena first.
void BoardFrames(benchmark::State& state, bool drag) {
    bench_support::SeededBoard board;
    if (std::string error = drag ? board.StartDrag() : board.Load(); !error.empty()) {
        state.SkipWithError(error.c_str());
        return;
    }
    eng::Engine& engine = board.GetEngine();
    std::vector<double> cpu, wall;
    cpu.reserve(static_cast<size_t>(state.max_iterations));
    wall.reserve(static_cast<size_t>(state.max_iterations));
    for (auto _ : state) {
        if (drag) board.MoveFinger();
        const double cpuBegin = ThreadMicros();
        const auto begin = std::chrono::steady_clock::now();
        engine.Step(kDt);
        const auto end = std::chrono::steady_clock::now();
        cpu.push_back(ThreadMicros() - cpuBegin);
        wall.push_back(std::chrono::duration<double, std::micro>(end - begin).count());
    }
    state.counters["frames"] = static_cast<double>(cpu.size());
    Report(state.counters, "", std::move(cpu));
    Report(state.counters, "wall_", std::move(wall));
}

void BM_BoardFrameWhileDragging(benchmark::State& state) { BoardFrames(state, true); }
BENCHMARK(BM_BoardFrameWhileDragging)->Iterations(3000)->Unit(benchmark::kMicrosecond);

// The same board with no finger on it, the frame the drag is compared with.
void BM_BoardFrameStill(benchmark::State& state) { BoardFrames(state, false); }
BENCHMARK(BM_BoardFrameStill)->Iterations(3000)->Unit(benchmark::kMicrosecond);

}  // namespace
