// The board's steady frame: a first launch is played headless in-process past the age gate to
// the board screen (as the tester's script does), then the canvas layout pass and whole frames
// are timed with nothing changing on screen.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "content/BoardLayers.h"
#include "content/Content.h"
#include "content/FlightLayers.h"
#include "platform/engine/core/Application.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/scene/Lifetime.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/prefs/Preferences.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/scene/SceneManager.h"
#include "platform/frontend/HeadlessRunner.h"
#include "platform/frontend/Script.h"
#include "platform/services/registry/Services.h"
#include "platform/ui/events/EventSystem.h"
#include "sdk/foundation/dispatch/MainThreadDispatcher.h"

namespace {

constexpr float kDt = 1.0f / 60.0f;

/// The game after a first launch, standing on the board screen.
class Board {
public:
    static Board& Get() {
        static Board* board = [] {
            auto* b = new Board();
            std::atexit([] { delete Get().self_; });
            return b;
        }();
        return *board;
    }
    eng::Engine& engine() { return *engine_; }
    bool ok() const { return ok_; }

    void Frame() {
        engine_->Step(kDt);
        eng::Services::WaitIdle();
    }

private:
    Board() : self_(this) {
        eng::Log::SetLevel(eng::LogLevel::Error);
        std::string pattern = (std::filesystem::temp_directory_path() / "quorvin-bench-board-XXXXXX").string();
        dir_ = mkdtemp(pattern.data()) != nullptr ? pattern : std::string();
        eng::Application::SetDataFolder(dir_);
        eng::Preferences::Open(dir_);
        content::RegisterAll();
        content::DefineFlightLayers();
        content::DefineBoardLayers();
        engine_ = std::make_unique<eng::Engine>();
        Quorvin::SDK::MainThreadDispatcher::Ensure();
        eng::SceneManager::LoadSceneAsync("QS_AppBasics", eng::SceneLoadMode::Single);
        auto script = eng::Script::Parse(
            "at 11 click YearSelector/NextButton\n"
            "at 11.2 click YearSelector/NextButton\n"
            "at 11.6 click YearSelector/ContinueButton\n");
        size_t next = 0;
        double clock = 0;
        for (int frame = 0; frame < 22 * 60; ++frame) {
            while (next < script.commands.size() && script.commands[next].time <= clock + 1e-9)
                eng::HeadlessRunner::Execute(script.commands[next++], *engine_, nullptr);
            Frame();
            clock += kDt;
        }
        ok_ = script.Ok() && eng::SceneManager::GetSceneByName("QS_Merge") != nullptr;
    }
    ~Board() {
        engine_.reset();
        eng::Preferences::ResetForTests();
        eng::Services::Reset();
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }

    Board* self_;
    std::string dir_;
    std::unique_ptr<eng::Engine> engine_;
    bool ok_ = false;
};

// The layout pass asked for again with nothing changed since it last ran (the calls from
// hit tests and drawing after the frame's first), over every canvas of the board screen (the
// application's, the common UI's and the board's).
void BM_CanvasUpdate(benchmark::State& state) {
    Board& board = Board::Get();
    if (!board.ok()) state.SkipWithError("the board screen did not open");
    eng::EventSystem& events = eng::EventSystem::Current();
    for (auto _ : state) events.UpdateCanvases();
}
BENCHMARK(BM_CanvasUpdate)->Unit(benchmark::kMicrosecond);

// The real pass: a transform somewhere moved since the last one, so every root canvas of the
// board screen checks what its layout follows (none of them is laid out again).
void BM_CanvasUpdateAfterMove(benchmark::State& state) {
    Board& board = Board::Get();
    if (!board.ok()) state.SkipWithError("the board screen did not open");
    eng::EventSystem& events = eng::EventSystem::Current();
    eng::Transform* probe = eng::SceneObject::Create("Probe")->GetTransform();
    float x = 0;
    for (auto _ : state) {
        probe->SetLocalPosition(eng::Vector3(x += 1, 0, 0));
        events.UpdateCanvases();
    }
    eng::Destroy(probe->Owner());
}
BENCHMARK(BM_CanvasUpdateAfterMove)->Unit(benchmark::kMicrosecond);

// One whole frame of the board screen standing still.
void BM_BoardFrame(benchmark::State& state) {
    Board& board = Board::Get();
    if (!board.ok()) state.SkipWithError("the board screen did not open");
    for (auto _ : state) board.Frame();
}
BENCHMARK(BM_BoardFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
