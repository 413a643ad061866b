// One frame of the board screen: the real "QS_Merge" started through the application's start-up
// with all 14 slots holding creatures, while an injected finger drags the creature of slot 0 back
// and forth across the arena. No rendering. Reports the frame's p50 and p99 over the run, in CPU
// time of the thread (what the frame's logic costs, whatever else runs on the machine) and in
// wall time.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <cmath>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "content/BoardLayers.h"
#include "content/Content.h"
#include "games/merge/board/MergeManager.h"
#include "games/merge/board/MergeSlot.h"
#include "platform/engine/core/Application.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/prefs/Preferences.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/scene/Transform.h"
#include "platform/input/Touch.h"
#include "platform/render/camera/Camera.h"
#include "platform/render/display/Screen.h"
#include "progress/player/MergeSlotInfo.h"
#include "progress/player/UserData.h"
#include "sdk/foundation/consent/GateManager.h"
#include "sdk/foundation/utilities/scene/GameUtilsLookup.h"
#include "shell/startup/AppManager.h"

namespace {

namespace fs = std::filesystem;
using Gate = Quorvin::SDK::Components::Common::GateManager;
constexpr float kDt = 1.0f / 60;

/// A player past the gate and the onboarding whose 14 slots hold creatures of levels 0 to 4.
void SeedPlayer() {
    eng::Preferences::SetInt(Gate::kGateApprovedKey, 1);
    eng::Preferences::SetInt(Gate::kBirthYearKey, 1990);
    UserData::SetTutorialState(UserData::TutorialState::DONE);
    UserData::SetCurrentLevel(GameElementType::Creature, 6);
    eng::Preferences::SetString("locked.slots", MergeManager::kLockedSlotsIndexesDefault);
    for (int i = 0; i < MergeManager::SLOTS_COUNT; ++i) {
        MergeSlotInfo info;
        info.slotId = std::to_string(i);
        info.elementTypeName = "Creature";
        info.elementLevel = i % 5;
        info.locked = LockedState::Unlocked;
        UserData::SetSlot(info.slotId, info);
    }
}

double ThreadMicros() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e6 + static_cast<double>(t.tv_nsec) / 1e3;
}

/// The value at quantile q of sorted values.
double At(const std::vector<double>& sorted, double q) {
    return sorted[static_cast<size_t>(q * static_cast<double>(sorted.size() - 1))];
}

eng::Vector2 ScreenPointOf(eng::Camera* cam, eng::Transform* t) {
    const eng::Vector3 p = cam->WorldToScreenPoint(t->Position());
    return {p.x, p.y};
}

void BM_BoardFrameWhileDragging(benchmark::State& state) {
    eng::Log::SetLevel(eng::LogLevel::Error);
    const fs::path dir = fs::temp_directory_path() / ("quorvin-bench-board-" + std::to_string(std::random_device{}()));
    fs::create_directories(dir);
    eng::Application::SetDataFolder(dir.string());
    content::RegisterAll();
    {
        eng::Engine engine;
        eng::Screen::SetSize(540, 960);
        content::DefineBoardLayers();
        SeedPlayer();
        AppManager::Init(nullptr);
        const bool loaded = engine.StepUntil(
            [] {
                MergeManager* board = MergeManager::Instance();
                return board && board->Ready() && board->Owner()->ActiveInHierarchy();
            },
            60 * 60, kDt);
        MergeManager* board = MergeManager::Instance();
        eng::Camera* cam = board ? Quorvin::SDK::Utilities::GameUtils::DeepChild<eng::Camera>(board->Owner(),
                                                                                             "MergeMainCamera")
                                 : nullptr;
        if (!loaded || !cam || board->Slots().size() < 14) {
            state.SkipWithError("the board did not load");
        } else {
            engine.StepFrames(120, kDt);  // appear animations and timers settle
            const eng::Vector2 start = ScreenPointOf(cam, board->Slots()[0]->GetTransform());
            const eng::Vector2 far = ScreenPointOf(cam, board->Slots()[13]->GetTransform());
            eng::Touch::SimulateDown(0, start);
            engine.Step(kDt);
            eng::Touch::SimulateMove(0, start + eng::Vector2(12, 0));
            engine.Step(kDt);
            if (board->GetState() != MergeManager::State::DRAG) state.SkipWithError("the finger did not drag");
            std::vector<double> cpu, wall;
            cpu.reserve(static_cast<size_t>(state.max_iterations));
            wall.reserve(static_cast<size_t>(state.max_iterations));
            int frame = 0;
            for (auto _ : state) {
                // Back and forth between slot 0 and slot 13 every two seconds, never released.
                const float t = 0.5f - 0.5f * std::cos(static_cast<float>(frame++) * kDt * 3.14159265f);
                eng::Touch::SimulateMove(0, start + (far - start) * t);
                const double cpuBegin = ThreadMicros();
                const auto begin = std::chrono::steady_clock::now();
                engine.Step(kDt);
                const auto end = std::chrono::steady_clock::now();
                cpu.push_back(ThreadMicros() - cpuBegin);
                wall.push_back(std::chrono::duration<double, std::micro>(end - begin).count());
            }
            if (!cpu.empty()) {
                std::sort(cpu.begin(), cpu.end());
                std::sort(wall.begin(), wall.end());
                state.counters["p50_us"] = At(cpu, 0.5);
                state.counters["p99_us"] = At(cpu, 0.99);
                state.counters["wall_p50_us"] = At(wall, 0.5);
                state.counters["wall_p99_us"] = At(wall, 0.99);
                state.counters["frames"] = static_cast<double>(cpu.size());
            }
        }
    }
    eng::Preferences::ResetForTests();
    std::error_code ec;
    fs::remove_all(dir, ec);
}
BENCHMARK(BM_BoardFrameWhileDragging)->Iterations(3000)->Unit(benchmark::kMicrosecond);

}  // namespace
