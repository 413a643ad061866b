#pragma once
// The board screen of the board benchmarks: the real "QS_Merge" started through the application's
// start-up at 540 x 960 with all 14 slots holding creatures, and an injected finger that drags the
// creature of slot 0 back and forth across the arena, never released. Also the quantiles and the
// thread's CPU clock the benchmarks report with.
#include <algorithm>
#include <cmath>
#include <ctime>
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

namespace bench_support {

inline constexpr float kDt = 1.0f / 60;

inline double ThreadMicros() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e6 + static_cast<double>(t.tv_nsec) / 1e3;
}

/// The value at quantile q of sorted values.
inline double At(const std::vector<double>& sorted, double q) {
    return sorted[static_cast<size_t>(q * static_cast<double>(sorted.size() - 1))];
}

/// Sorts the values and stores their p50 and p99 under the prefix ("" gives p50_us, p99_us).
template <class Counters> void Report(Counters& counters, const std::string& prefix, std::vector<double> values) {
    if (values.empty()) return;
    std::sort(values.begin(), values.end());
    counters[prefix + "p50_us"] = At(values, 0.5);
    counters[prefix + "p99_us"] = At(values, 0.99);
}

/// A fresh data folder, an engine and the seeded board, ready to drag; removes the folder at the end.
class SeededBoard {
public:
    SeededBoard() : dir_(std::filesystem::temp_directory_path() /
                         ("quorvin-bench-board-" + std::to_string(std::random_device{}()))) {
        eng::Log::SetLevel(eng::LogLevel::Error);
        std::filesystem::create_directories(dir_);
        eng::Application::SetDataFolder(dir_.string());
        content::RegisterAll();
        engine_ = std::make_unique<eng::Engine>();
        eng::Screen::SetSize(540, 960);
        content::DefineBoardLayers();
        SeedPlayer();
        AppManager::Init(nullptr);
    }
    ~SeededBoard() {
        engine_.reset();
        eng::Preferences::ResetForTests();
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    SeededBoard(const SeededBoard&) = delete;
    SeededBoard& operator=(const SeededBoard&) = delete;

    eng::Engine& GetEngine() { return *engine_; }

    /// Steps until the board shows and lets it settle; "" or what went wrong.
    std::string Load() {
        eng::Engine& engine = *engine_;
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
        if (!loaded || !cam || board->Slots().size() < 14) return "the board did not load";
        engine.StepFrames(120, kDt);  // appear animations and timers settle
        start_ = ScreenPointOf(cam, board->Slots()[0]->GetTransform());
        far_ = ScreenPointOf(cam, board->Slots()[13]->GetTransform());
        return {};
    }

    /// Loads the board (Load) and starts the drag; "" or what went wrong.
    std::string StartDrag() {
        if (std::string error = Load(); !error.empty()) return error;
        eng::Engine& engine = *engine_;
        MergeManager* board = MergeManager::Instance();
        eng::Touch::SimulateDown(0, start_);
        engine.Step(kDt);
        eng::Touch::SimulateMove(0, start_ + eng::Vector2(12, 0));
        engine.Step(kDt);
        if (board->GetState() != MergeManager::State::DRAG) return "the finger did not drag";
        return {};
    }

    /// Moves the finger for the next frame: between slot 0 and slot 13 every two seconds.
    void MoveFinger() {
        const float t = 0.5f - 0.5f * std::cos(static_cast<float>(frame_++) * kDt * 3.14159265f);
        eng::Touch::SimulateMove(0, start_ + (far_ - start_) * t);
    }

private:
    /// A player past the gate and the onboarding whose 14 slots hold creatures of levels 0 to 4.
    static void SeedPlayer() {
        using Gate = Quorvin::SDK::Components::Common::GateManager;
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

    static eng::Vector2 ScreenPointOf(eng::Camera* cam, eng::Transform* t) {
        const eng::Vector3 p = cam->WorldToScreenPoint(t->Position());
        return {p.x, p.y};
    }

    std::filesystem::path dir_;
    std::unique_ptr<eng::Engine> engine_;
    eng::Vector2 start_;
    eng::Vector2 far_;
    int frame_ = 0;
};

}  // namespace bench_support
