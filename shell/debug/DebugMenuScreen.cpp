#include "shell/debug/DebugMenuScreen.h"

#include <algorithm>

#include "shell/debug/DebugPanel.h"
#include "games/flight/CanonGameManager.h"
#include "progress/MergeData.h"
#include "progress/UpgradeType.h"
#include "progress/UserData.h"
#include "platform/engine/DateTime.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Label.h"
#include "sdk/foundation/utilities/GameUtilsLookup.h"

namespace {

namespace GameUtils = Quorvin::SDK::Utilities::GameUtils;

DebugMenuScreen::BoardHooks& Hooks() {
    static DebugMenuScreen::BoardHooks hooks;
    return hooks;
}

const char* OnOff(bool on) { return on ? "On" : "Off"; }

}  // namespace

DebugMenuScreen::BoardHooks& DebugMenuScreen::Board() { return Hooks(); }

DebugMenuScreen* DebugMenuScreen::Instance() { return instance_.Get(); }

void DebugMenuScreen::ResetForTests() {
    instance_ = nullptr;
    Hooks() = BoardHooks{};
}

void DebugMenuScreen::OnCreate() { Init(); }

void DebugMenuScreen::Init() {
    if (ready_) return;
    instance_ = this;
    Hide();
    ready_ = true;
}

void DebugMenuScreen::Show() {
    Init();
    Owner()->SetActive(true);
    RefreshLabels();
}

void DebugMenuScreen::Hide() { Owner()->SetActive(false); }

void DebugMenuScreen::SetButtonLabel(const char* button, const std::string& text) {
    eng::SceneObject* go = GameUtils::DeepChild(Owner(), button);
    if (!go) return;
    if (auto* label = go->GetComponentInChildren<eng::Label>(true)) label->SetText(text);
}

void DebugMenuScreen::RefreshLabels() {
    SetButtonLabel("btnMoney", "+ " + GetCoinsToAdd().ToString() + " Coins");
    SetButtonLabel("btnGems", "+ " + GetGemsToAdd().ToString() + " Gems");
    if (eng::SceneObject* finish = GameUtils::DeepChild(Owner(), "btnFinishTerrain"))
        if (auto* label = GameUtils::DeepChild<eng::Label>(finish, "Text"))
            label->SetText(std::string("Finish Terrain: ") + (UserData::IsDebugFinishTerrain() ? "ON" : "OFF"));
}

GameCurrencyType DebugMenuScreen::GetCoinsToAdd() {
    MergeData* data = MergeData::Instance();
    if (!data) return GameCurrencyType(0);
    return data->CalcRvCoins(data->GetSpawnLevel(GameElementType::Creature), UserData::CurrentTier()) * 10.0;
}

GameCurrencyType DebugMenuScreen::GetGemsToAdd() {
    MergeData* data = MergeData::Instance();
    if (!data) return GameCurrencyType(0);
    GameCurrencyType best(0);
    for (UpgradeType type : {UpgradeType::Slingshot, UpgradeType::Income, UpgradeType::SpawnLevel}) {
        GameCurrencyType cost = data->GetUpgradeCost(type, UserData::GetCurrentLevel(type) + 1);
        if (cost > best) best = cost;
    }
    return best;
}

void DebugMenuScreen::AddCoins() { UserData::AddCoins(GetCoinsToAdd(), "other", true); }

void DebugMenuScreen::AddGems() { UserData::AddDiamonds(GetGemsToAdd(), true); }

void DebugMenuScreen::ResetCoins() { UserData::DecreaseCoins(UserData::Coins(), "other", false); }

void DebugMenuScreen::IncreaseLevelCreature() {
    if (Hooks().tryIncreaseLevel) Hooks().tryIncreaseLevel(GameElementType::Creature);
}

void DebugMenuScreen::IncreaseLevelVehicle() {
    if (Hooks().tryIncreaseLevel) Hooks().tryIncreaseLevel(GameElementType::Vehicle);
}

void DebugMenuScreen::IncreaseLevelWings() {
    if (Hooks().tryIncreaseLevel) Hooks().tryIncreaseLevel(GameElementType::Wings);
}

void DebugMenuScreen::StartNextSeries() {
    MergeData* data = MergeData::Instance();
    if (!data) return;
    if (auto last = data->GetLastCreatureInTier(UserData::CurrentTier()))
        UserData::SetCurrentLevel(GameElementType::Creature, last->level - 1);
    if (Hooks().tryIncreaseLevel) Hooks().tryIncreaseLevel(GameElementType::Creature);
}

void DebugMenuScreen::ResetSlots() { UserData::ResetSlots(); }

void DebugMenuScreen::AddMoneyBox() {
    UserData::SetPendingBoxes(1);
    if (Hooks().loadPendingBoxes) Hooks().loadPendingBoxes();
    Hide();
}

void DebugMenuScreen::OpenSlot() {
    if (Hooks().openSlot) Hooks().openSlot();
}

void DebugMenuScreen::UnlockAllSlots() {
    if (Hooks().unlockAllSlots) Hooks().unlockAllSlots();
}

void DebugMenuScreen::SpawnLuckyWheel() { UserData::SetLuckyWheelNextTimeShow(eng::DateTime::UtcNow().AddSeconds(5)); }

void DebugMenuScreen::SwitchSpawnGapDebug() {
    MergeData::SpawnGapDebug = !MergeData::SpawnGapDebug;
    SetButtonLabel("btnSpawnGapDebug", std::string("Debug Spawn: ") + OnOff(MergeData::SpawnGapDebug));
}

void DebugMenuScreen::SwitchCanonGameDebug() {
    CanonGameManager::IsDebugParamsOn = !CanonGameManager::IsDebugParamsOn;
    SetButtonLabel("btnDebugCanonGame", std::string("Debug Flight: ") + OnOff(CanonGameManager::IsDebugParamsOn));
}

void DebugMenuScreen::SwitchFinishTerrain() {
    UserData::SetIsDebugFinishTerrain(!UserData::IsDebugFinishTerrain());
    RefreshLabels();
}

void DebugMenuScreen::ToggleDebugVisibility() {
    if (DebugPanel* panel = DebugPanel::Instance()) panel->ToggleVisibility();
}
