// Frame cost of the engine loop with many behaviours and many waiting tasks.
#include <benchmark/benchmark.h>

#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/GameBehaviour.h"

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

}  // namespace
