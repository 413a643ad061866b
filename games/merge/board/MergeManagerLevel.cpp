// MergeManager: raising the player's level of a kind after a merge, and the level-up flow.
#include "games/merge/elements/MergableElement.h"
#include "games/merge/board/MergeManager.h"
#include "games/merge/board/MergeSlot.h"
#include "games/merge/board/MergeUIManager.h"
#include "games/merge/board/UILevelUpFlow.h"
#include "games/merge/board/UISeriesUp.h"
#include "platform/engine/core/Log.h"
#include "progress/content/GameElementInfo.h"
#include "progress/content/MergeData.h"
#include "progress/player/UserData.h"
#include "sdk/foundation/tracking/AnalyticsParams.h"
#include "sdk/foundation/utilities/app/GameUtilsTiming.h"
#include "shell/debug/DebugMenuScreen.h"
#include "shell/startup/AppManager.h"

namespace GameUtils = Quorvin::SDK::Utilities::GameUtils;

// With a slot, the raise needs the board in LEVEL_UP, an element in the slot and a pass from
// CheckIncreaseLevel. With a null slot it goes straight to IncreaseLevel, with no state or cap
// check; the debug menu hook below takes that path.
bool MergeManager::TryIncreaseLevel(GameElementType type, MergeSlot* mergedSlot) {
    if (!mergedSlot) {
        IncreaseLevel(type, 1);
        return true;
    }
    MergableElement* tenant = mergedSlot->tenant();
    if (GetState() != State::LEVEL_UP || !tenant || !tenant->Element()) return false;
    if (!CheckIncreaseLevel(tenant->Element()->TypeName(), mergedSlot)) return false;
    IncreaseLevel(type, 1);
    return true;
}

// The slot is optional: without one, or with an empty one, just the cap at the end decides.
bool MergeManager::CheckIncreaseLevel(GameElementType type, MergeSlot* slot) {
    if (slot) {
        MergableElement* tenant = slot->tenant();
        const GameElementInfo* record = tenant ? tenant->Element().get() : nullptr;
        if (record) {
            if (record->TypeName() == GameElementType::MoneyBox) return false;
            // The merged element must have reached the player's level of its kind. At player level
            // 5, a merged level 4 stops here, while a merged level 5 goes on to the cap check.
            if (record->level < UserData::GetCurrentLevel(record->TypeName())) return false;
        }
    }
    MergeData* data = MergeData::Instance();
    // The last index is the highest level allowed, so a player already on it gets no raise.
    // Missing merge data also gives false.
    return data && UserData::GetCurrentLevel(type) < data->GetLastIndex(type);
}

void MergeManager::IncreaseLevel(GameElementType type, int levelsToIncrease) {
    // The three levels are read before the new one is stored, because the analytics below report
    // them as the previous values.
    const int prevCreature = UserData::GetCurrentLevel(GameElementType::Creature);
    const int prevWings = UserData::GetCurrentLevel(GameElementType::Wings);
    const int prevVehicle = UserData::GetCurrentLevel(GameElementType::Vehicle);
    const int level = UserData::GetCurrentLevel(type) + levelsToIncrease;
    UserData::SetCurrentLevel(type, level);
    UserData::SetNewCreature(true);
    UserData::SetNewLevelAchieve(true);
    // Every kind's level moves the tier, as the economy defines it; the tier never falls.
    if (UserData::CurrentTier() < level / 10) {
        UserData::SetCurrentTier(level / 10);
        eng::Log::Infof("Upgrade. Tier: {}. Level: {}", level / 10, level);
    }
    Quorvin::SDK::Analytics::AnalyticsParams params;
    params.Set("type", type == GameElementType::Creature ? std::string("Zibby") : ToString(type));
    params.Set("item_level", level);
    params.Set("prev_zibby_level", prevCreature);
    params.Set("prev_wings_level", prevWings);
    params.Set("prev_vehicle_level", prevVehicle);
    AppManager::AnalyticsEvent("UnlockItem", params);
    AppManager::AnalyticsEvent("CreateDone", params, true);
    UpdateScreenByLevel();
    ShowLevelUP(type, levelsToIncrease, false);
}

// Expects the raised level to be stored already, since it works back to the old one by
// subtraction. The board leaves the level-up through AfterLevelUp, whether or not the flow exists.
void MergeManager::ShowLevelUP(GameElementType type, int levelIncrease, bool showSeriesUp) {
    turnSceneUIOff_ = true;
    int creature = UserData::GetCurrentLevel(GameElementType::Creature);
    int vehicle = UserData::GetCurrentLevel(GameElementType::Vehicle);
    int wings = UserData::GetCurrentLevel(GameElementType::Wings);
    const int level = UserData::GetCurrentLevel(type);
    // The flow gets the levels from before the raise, plus the new level of the raised kind. Wings
    // going from 4 to 5 pass as wings 4 and level 5, with the other two unchanged.
    switch (type) {
        case GameElementType::Creature: creature -= levelIncrease; break;
        case GameElementType::Vehicle: vehicle -= levelIncrease; break;
        case GameElementType::Wings: wings -= levelIncrease; break;
        default: break;
    }
    UILevelUpFlow* flow = MergeUIManager::UILevelUp();
    if (!flow) {
        // Without the flow the board would wait in LEVEL_UP for ever.
        eng::Log::Error("No level-up flow: the level-up ends at once");
        AfterLevelUp(showSeriesUp);
        return;
    }
    // The callback runs later, so it holds a Ref and tests it instead of relying on a raw this.
    eng::Ref<MergeManager> me(this);
    flow->StartLevelUp(creature, vehicle, wings, type, level, [me, showSeriesUp] {
        if (MergeManager* board = me.Get()) board->AfterLevelUp(showSeriesUp);
    });
}

// Brings the merge UI back and returns the board to IDLE, at once or when the popup reports that
// it is done. The indicator refresh waits one frame in either case.
void MergeManager::AfterLevelUp(bool showSeriesUp) {
    SetMergeUI(true);
    eng::Ref<MergeManager> me(this);
    GameUtils::DelayedFrameActionInvoke(this, [me] {
        if (MergeManager* board = me.Get()) board->RefreshNewCreatureIndicator();
    }, 1);
    if (!showSeriesUp) {
        SetState(State::IDLE);
        return;
    }
    // Dormant: the level-up always passes false.
    ::UISeriesUp* popup = MergeUIManager::UISeriesUp();
    if (!popup) {
        SetState(State::IDLE);
        return;
    }
    popup->Show(UserData::CurrentTier(), CoinIconScreenPoint(), [me] {
        if (MergeManager* board = me.Get()) board->SetState(State::IDLE);
    });
}

void MergeManager::InitEconomyHooks() {
    // The hooks look the board up at the moment of the call, so they keep no pointer to one board
    // and do nothing when there is none.
    DebugMenuScreen::Board().tryIncreaseLevel = [](GameElementType type) {
        if (MergeManager* board = Instance()) board->TryIncreaseLevel(type, nullptr);
    };
    DebugMenuScreen::Board().loadPendingBoxes = [] {
        if (MergeManager* board = Instance()) board->LoadPendingBoxes();
    };
}
