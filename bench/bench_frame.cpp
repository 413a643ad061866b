// Frame cost of the engine loop with many behaviours and many waiting tasks, and the cost of
// behaviours that override one hook only, beside a plain loop of virtual calls.
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/engine/core/Engine.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/scene/GameBehaviour.h"

namespace {

class Counter : public eng::GameBehaviour {
public:
    int updates = 0;
    void Update() override { ++updates; }
    eng::Task Wait() {
        while (true) co_await eng::WaitSeconds(1000.0);
    }
};

void BM_FrameWith1000Behaviours(benchmark::State& state) {
    eng::Log::SetLevel(eng::LogLevel::Error);
    eng::Engine engine;
    for (int i = 0; i < 1000; ++i) eng::SceneObject::Create("B")->AddComponent<Counter>();
    engine.Step(1.0f / 60);
    for (auto _ : state) engine.Step(1.0f / 60);
}
BENCHMARK(BM_FrameWith1000Behaviours);

void BM_FrameWith1000WaitingTasks(benchmark::State& state) {
    eng::Log::SetLevel(eng::LogLevel::Error);
    eng::Engine engine;
    auto* c = eng::SceneObject::Create("Tasks")->AddComponent<Counter>();
    for (int i = 0; i < 1000; ++i) c->StartTask(c->Wait());
    engine.Step(1.0f / 60);
    for (auto _ : state) engine.Step(1.0f / 60);
}
BENCHMARK(BM_FrameWith1000WaitingTasks);

/// A behaviour whose only hook is an empty Update.
class EmptyUpdate : public eng::GameBehaviour {
public:
    void Update() override { benchmark::ClobberMemory(); }
};

// One frame of N behaviours with an empty Update (goal at 10,000: 0.05 ms, at most twice the
// plain virtual-call loop below).
void BM_EmptyBehaviours(benchmark::State& state) {
    eng::Log::SetLevel(eng::LogLevel::Error);
    eng::Engine engine;
    for (int i = 0; i < state.range(0); ++i) eng::SceneObject::Create("B")->AddComponent<EmptyUpdate>();
    engine.Step(1.0f / 60);
    engine.Step(1.0f / 60);
    for (auto _ : state) engine.Step(1.0f / 60);
}
BENCHMARK(BM_EmptyBehaviours)->Arg(10000)->Unit(benchmark::kMicrosecond);

// The baseline: a plain loop calling Update through the base class on the same objects.
void BM_RawVirtualCalls(benchmark::State& state) {
    eng::Log::SetLevel(eng::LogLevel::Error);
    eng::Engine engine;
    std::vector<eng::GameBehaviour*> list;
    for (int i = 0; i < state.range(0); ++i)
        list.push_back(eng::SceneObject::Create("B")->AddComponent<EmptyUpdate>());
    benchmark::DoNotOptimize(list.data());
    for (auto _ : state)
        for (eng::GameBehaviour* b : list) b->Update();
}
BENCHMARK(BM_RawVirtualCalls)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
