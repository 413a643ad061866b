// UserData: one board frame in which a slot record and the coin balance change, including the
// end-of-frame save of the preferences store (a store with the 15 slot records and the usual keys).
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "progress/player/UserData.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/prefs/Preferences.h"

namespace {

/// An engine with a UserData object over a store in a fresh temporary folder, removed at the end.
class Board {
public:
    Board() {
        eng::Log::SetLevel(eng::LogLevel::Warning);
        std::string pattern = (std::filesystem::temp_directory_path() / "quorvin-bench-userdata-XXXXXX").string();
        dir_ = mkdtemp(pattern.data()) != nullptr ? pattern : std::string();
        eng::Preferences::ResetForTests();
        eng::Preferences::Open(dir_);
        engine_ = std::make_unique<eng::Engine>();
        eng::SceneObject::Create("UserData")->AddComponent<UserData>();
        UserData::SetLockedSlots(std::vector<int>{7, 9, 11, 13});
        UserData::ResetSlots();
        UserData::AddCoins(GameCurrencyType(1500.0), "bench", false);
        engine_->Step(1.0f / 60.0f);
    }
    ~Board() {
        engine_.reset();
        UserData::ResetForTests();
        eng::Preferences::ResetForTests();
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
        eng::Log::Reset();
    }
    eng::Engine& engine() { return *engine_; }

private:
    std::string dir_;
    std::unique_ptr<eng::Engine> engine_;
};

void BM_FrameWithSlotAndCoinsChange(benchmark::State& state) {
    Board board;
    MergeSlotInfo info;
    info.slotId = "4";
    info.elementTypeName = "Creature";
    info.elementId = "zibby_04";
    info.creationTime = JsonDateTime(133485408000000000);
    int level = 0;
    for (auto _ : state) {
        info.elementLevel = ++level % 40;
        UserData::SetSlot(info.slotId, info);
        UserData::AddCoins(GameCurrencyType(25.0), "bench", true);
        board.engine().Step(1.0f / 60.0f);
    }
    if (UserData::IsDirty()) state.SkipWithError("the frame did not save");
}
BENCHMARK(BM_FrameWithSlotAndCoinsChange)->Unit(benchmark::kMicrosecond);

}  // namespace
