/*
 * Runs a cheat menu whose buttons change UserData or MergeData, call a hook that a game has
 * installed, or reach the DebugPanel. Show initialises, activates and relabels the menu; Hide
 * deactivates it and drops the camera rows. ShowCameras fills two lookups that TurnCam reads when
 * a row's button is pressed: cameras by name and buttons by camera handle. Cameras, buttons and
 * copied rows are held as eng::Ref and tested before use, because they can be destroyed between
 * the listing and the press.
 */
#include "shell/debug/DebugMenuScreen.h"

#include <algorithm>

#include "shell/debug/DebugPanel.h"
#include "progress/content/MergeData.h"
#include "progress/player/UpgradeType.h"
#include "progress/player/UserData.h"
#include "platform/engine/time/DateTime.h"
#include "platform/engine/scene/Lifetime.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/resources/Resources.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/scene/SceneManager.h"
#include "platform/render/camera/Camera.h"
#include "platform/ui/controls/Button.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/ui/graphics/Label.h"
#include "sdk/foundation/utilities/scene/GameUtilsLookup.h"
#include "platform/engine/core/RunState.h"

namespace {

namespace GameUtils = Quorvin::SDK::Utilities::GameUtils;

// Built on first use, so a game can install its hooks before any menu exists.
DebugMenuScreen::BoardHooks& Hooks() {
    // Stateless functions the games install; the same in every run.
    static DebugMenuScreen::BoardHooks hooks;
    return hooks;
}

const char* OnOff(bool on) { return on ? "On" : "Off"; }

}  // namespace
DebugMenuScreen::Statics& DebugMenuScreen::S() { return eng::RunState<Statics>(); }


DebugMenuScreen::BoardHooks& DebugMenuScreen::Board() { return Hooks(); }

DebugMenuScreen* DebugMenuScreen::Instance() { return S().instance_.Get(); }


void DebugMenuScreen::OnCreate() { Init(); }

void DebugMenuScreen::Init() {
    // Both OnCreate and Show come through here; without this guard a later call would hide a menu
    // that is already open.
    if (ready_) return;
    S().instance_ = this;
    Hide();
    ready_ = true;
}

void DebugMenuScreen::Show() {
    // Has to precede the activation, because the first Init ends by hiding the menu.
    Init();
    Owner()->SetActive(true);
    RefreshLabels();
}

void DebugMenuScreen::Hide() {
    Owner()->SetActive(false);
    ForgetCameraRows();
}

// Destroys only the copies. The menu's own first row is never put in rowsSet_, so it survives for
// the next listing.
void DebugMenuScreen::ForgetCameraRows() {
    for (auto& row : rowsSet_)
        if (row) eng::Destroy(row.Get());
    rowsSet_.clear();
    cameraDic_.clear();
    camButtonsDic_.clear();
}

// Walks scenes, then root objects, then the cameras below each root. The first camera found takes
// the menu's own row and each later one gets a copy beside it, so three cameras need two copies.
void DebugMenuScreen::ShowCameras() {
    ForgetCameraRows();
    eng::SceneObject* first = GameUtils::DeepChild(Owner(), "CamDebugRow");
    if (!first) return;
    eng::Transform* parent = first->GetTransform()->Parent();
    bool firstUsed = false;
    for (eng::Scene* scene : eng::SceneManager::LoadedScenes()) {
        for (eng::SceneObject* root : scene->GetRootSceneObjects()) {
            for (eng::Camera* camera : root->GetComponentsInChildren<eng::Camera>(true)) {
                eng::SceneObject* row = first;
                if (firstUsed) {
                    row = camRowTemplate ? eng::Instantiate(*camRowTemplate, parent) : nullptr;
                    // Without a row template the listing ends after the first camera.
                    if (!row) return;
                    rowsSet_.emplace_back(row);
                }
                firstUsed = true;
                FillCameraRow(row, camera);
            }
        }
    }
}

void DebugMenuScreen::FillCameraRow(eng::SceneObject* row, eng::Camera* camera) {
    const std::string name = camera->Owner()->Name();
    if (auto* label = GameUtils::DeepChild<eng::Label>(row, "CamName")) label->SetText(name);
    auto* button = GameUtils::DeepChild<eng::Button>(row, "btnCamStatus");
    if (button) {
        if (auto* caption = button->GetComponentInChildren<eng::Label>(true))
            caption->SetText(camera->Owner()->ActiveInHierarchy() ? "Turned On" : "Turned Off");
        // The template row is reused by every listing: its press must not pile up.
        button->onClick.Clear();
        // The handler holds a weak handle and its own copy of the name, so a press after the menu
        // is gone does nothing and no camera pointer is kept.
        eng::Ref<DebugMenuScreen> self(this);
        button->onClick.Add([self, name] {
            if (DebugMenuScreen* menu = self.Get()) menu->TurnCam(name);
        });
        // Keyed by handle so that TurnCam can get from the camera it switches back to the caption
        // it must change.
        camButtonsDic_[camera->GetHandle()] = button;
    }
    cameraDic_[name] = camera;
}

// Does nothing for a name that was not listed or a camera destroyed since. The caption is
// optional: the camera is switched even when its button is gone.
void DebugMenuScreen::TurnCam(const std::string& name) {
    auto it = cameraDic_.find(name);
    if (it == cameraDic_.end() || !it->second) return;
    eng::Camera* camera = it->second.Get();
    eng::SceneObject* object = camera->Owner();
    // Read before the flip: the word shown and logged is the opposite of this old state, so a
    // camera that was on reads \"Off\".
    const bool wasOn = object->ActiveSelf();
    object->SetActive(!wasOn);
    const char* word = wasOn ? "Off" : "On";
    auto button = camButtonsDic_.find(camera->GetHandle());
    if (button != camButtonsDic_.end() && button->second)
        if (auto* caption = button->second->GetComponentInChildren<eng::Label>(true))
            caption->SetText(std::string("Turned ") + word);
    eng::Log::Info(">>> camera " + name + " is turned " + word);
}

// Looks the button up by object name under the menu and does nothing when it or its label is
// missing, so a layout may leave buttons out.
void DebugMenuScreen::SetButtonLabel(const char* button, const std::string& text) {
    eng::SceneObject* object = GameUtils::DeepChild(Owner(), button);
    if (!object) return;
    if (auto* label = object->GetComponentInChildren<eng::Label>(true)) label->SetText(text);
}

// The two amounts are worked out anew on each call, so they follow the player's progress; a change
// made while the menu is open shows at the next refresh.
void DebugMenuScreen::RefreshLabels() {
    SetButtonLabel("btnMoney", "+ " + GetCoinsToAdd().ToString() + " Coins");
    SetButtonLabel("btnGems", "+ " + GetGemsToAdd().ToString() + " Gems");
    if (eng::SceneObject* finish = GameUtils::DeepChild(Owner(), "btnFinishTerrain"))
        if (auto* label = GameUtils::DeepChild<eng::Label>(finish, "Text"))
            label->SetText(std::string("Finish Terrain: ") + (UserData::IsDebugFinishTerrain() ? "ON" : "OFF"));
}

// Zero without merge data, so the button then adds nothing. An offer of 150 coins gives 1500.
GameCurrencyType DebugMenuScreen::GetCoinsToAdd() {
    MergeData* data = MergeData::Instance();
    if (!data) return GameCurrencyType(0);
    return data->CalcRvCoins(data->GetSpawnLevel(GameElementType::Creature), UserData::CurrentTier()) * 10.0;
}

// Takes the highest of three next-level costs: 30, 50 and 20 give 50, enough for any one of the
// upgrades but not for all of them together.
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

// Computes the amount again at the press, so it can differ from a caption written before the
// player's level changed.
void DebugMenuScreen::AddCoins() { UserData::AddCoins(GetCoinsToAdd(), "other", true); }

void DebugMenuScreen::AddGems() { UserData::AddDiamonds(GetGemsToAdd(), true); }

// Takes off exactly the current balance through the ordinary decrease call, instead of writing a
// zero.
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

// Puts the creature level one below that of the tier's last creature, then asks the board for one
// increase, so the step goes through the board's own code. With a last level of 10, 9 is stored
// first. Without the hook the stored level stays there.
void DebugMenuScreen::StartNextSeries() {
    MergeData* data = MergeData::Instance();
    if (!data) return;
    if (auto last = data->GetLastCreatureInTier(UserData::CurrentTier()))
        UserData::SetCurrentLevel(GameElementType::Creature, last->level - 1);
    if (Hooks().tryIncreaseLevel) Hooks().tryIncreaseLevel(GameElementType::Creature);
}

void DebugMenuScreen::ResetSlots() { UserData::ResetSlots(); }

void DebugMenuScreen::AddMoneyBox() {
    // Stored before the hook runs, since the hook loads the pending boxes. Without a hook the
    // count stays stored.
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

// Moves the wheel's next showing to five seconds from now, in UTC, rather than opening it
// directly.
void DebugMenuScreen::SpawnLuckyWheel() { UserData::SetLuckyWheelNextTimeShow(eng::DateTime::UtcNow().AddSeconds(5)); }

void DebugMenuScreen::SwitchSpawnGapDebug() {
    // Flips a static switch, so it works even when no MergeData instance exists.
    MergeData::S().SpawnGapDebug = !MergeData::S().SpawnGapDebug;
    SetButtonLabel("btnSpawnGapDebug", std::string("Debug Spawn: ") + OnOff(MergeData::S().SpawnGapDebug));
}

void DebugMenuScreen::SwitchCanonGameDebug() {
    if (!Board().switchFlightDebug) return;
    // The hook returns the new state, so the caption follows the game's value and the menu keeps
    // no copy that could drift.
    SetButtonLabel("btnDebugCanonGame", std::string("Debug Flight: ") + OnOff(Board().switchFlightDebug()));
}

void DebugMenuScreen::SwitchFlightSimulation() {
    if (!Board().switchFlightSimulation) return;
    const bool on = Board().switchFlightSimulation();
    SetButtonLabel("btnFlightSimulation", std::string("Simulate Flight: ") + OnOff(on));
    // Only switching on clears the screen for the flight; switching off leaves the menu and the
    // overlay open.
    if (!on) return;
    Hide();
    if (DebugPanel* panel = DebugPanel::Instance()) panel->Close();
}

void DebugMenuScreen::SwitchFinishTerrain() {
    UserData::SetIsDebugFinishTerrain(!UserData::IsDebugFinishTerrain());
    // The caption is read back from UserData, so it shows the stored state.
    RefreshLabels();
}

void DebugMenuScreen::ToggleDebugVisibility() {
    if (DebugPanel* panel = DebugPanel::Instance()) panel->ToggleVisibility();
}
