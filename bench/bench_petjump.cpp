// Cost of one frame of a pet-jump bonus round of the shipped scene: every bar of the round sliding,
// the pool of 100 bonus coins with the coins of the bars in view shown, and the pet's overlap
// query against the coins' triggers. The scene is loaded on its own (no application root, a
// navigation that never starts) and its manager put in play by hand.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "content/Content.h"
#include "games/petjump/round/PetjumpBar.h"
#include "games/petjump/round/PetjumpGame.h"
#include "games/petjump/scene/PetjumpGameManager.h"
#include "platform/engine/core/Application.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/prefs/Preferences.h"
#include "platform/engine/random/Random.h"
#include "platform/engine/scene/SceneManager.h"
#include "platform/engine/scene/SceneObject.h"
#include "shell/navigation/FlowManager.h"

namespace {

constexpr float kDt = 1.0f / 60.0f;

void BM_PetjumpRoundFrame(benchmark::State& state) {
    eng::Log::SetLevel(eng::LogLevel::Error);
    const std::string dir = (std::filesystem::temp_directory_path() / "quorvin-bench-petjump").string();
    std::filesystem::create_directories(dir);
    eng::Application::SetDataFolder(dir);
    eng::Preferences::Open(dir);
    {
        eng::Engine engine;
        eng::Random::InitState(1);
        content::RegisterAll();
        // A navigation that never starts: the scene then runs no launch flow of its own.
        eng::SceneObject* flow = eng::SceneObject::Create("FlowManager");
        flow->AddComponent<FlowManager>()->SetEnabled(false);
        eng::SceneManager::LoadSceneAsync(PetjumpGameManager::kSceneName, eng::SceneLoadMode::Additive);
        for (int i = 0; i < 10 && !PetjumpGameManager::Instance(); ++i) engine.Step(kDt);
        PetjumpGameManager* manager = PetjumpGameManager::Instance();
        if (!manager) {
            state.SkipWithError("the pet-jump scene did not load");
            return;
        }
        manager->SetBonusLevel(0, 1);
        manager->SetState(PetjumpGameManager::State::PLAY_ROUND);
        PetjumpGame* game = PetjumpGame::Instance();
        for (int i = 0; i < 240; ++i) engine.Step(kDt);  // every bar has appeared

        int moving = 0;
        for (const auto& bar : game->GameBars()) moving += bar->GetState() == PetjumpBar::State::MOVE;
        int shown = 0;
        for (const auto& bar : game->GameBars()) shown += game->CoinsOnBar(bar.Get());
        if (!game->IsPlaying() || moving != static_cast<int>(game->GameBars().size()) || shown == 0) {
            state.SkipWithError("the bonus round is not in play with every bar moving");
            return;
        }
        for (auto _ : state) engine.Step(kDt);
        state.counters["bars"] = moving;
        state.counters["coins_shown"] = shown;
    }
    eng::Preferences::ResetForTests();
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_PetjumpRoundFrame);

}  // namespace
