/*
 * Looks up the board's presentations once, at creation, and keeps them in state shared by the
 * whole run, so the static getters work without an instance. A getter answers null until a
 * registry has been created, and also when the named object or its component was not found, so
 * callers check the result.
 */
#include "games/merge/board/MergeUIManager.h"

#include "games/merge/board/CurrentCreatureUI.h"
#include "games/merge/board/UILevelUpFlow.h"
#include "games/merge/album/UISeriesProgressBar.h"
#include "games/merge/board/UISeriesUp.h"
#include "platform/engine/scene/SceneObject.h"
#include "sdk/foundation/utilities/scene/GameUtilsLookup.h"
#include "platform/engine/core/RunState.h"

namespace GameUtils = Quorvin::SDK::Utilities::GameUtils;

namespace {

// The component must sit on the named object itself; its children are not searched.
template <class T> T* On(eng::SceneObject* root, const char* name) {
    eng::SceneObject* object = root ? GameUtils::DeepChild(root, name) : nullptr;
    return object ? object->GetComponent<T>() : nullptr;
}

}  // namespace
MergeUIManager::Statics& MergeUIManager::S() { return eng::RunState<Statics>(); }


UILevelUpFlow* MergeUIManager::UILevelUp() { return S().levelUp_.Get(); }
UISeriesUp* MergeUIManager::UISeriesUp() { return S().seriesUp_.Get(); }
CurrentCreatureUI* MergeUIManager::CurrentCreatureUI() { return S().currentCreature_.Get(); }
UISeriesProgressBar* MergeUIManager::UISeriesProgressBar() { return S().progressBar_.Get(); }

void MergeUIManager::OnCreate() {
    // The object named "UIMerge" (this one on the board) holds the level-up flow's "UI".
    eng::SceneObject* uiMerge = GameUtils::DeepChild(Owner(), "UIMerge");
    // The leading :: is needed because inside this class the bare names mean the static getters,
    // not the types.
    S().levelUp_ = On<::UILevelUpFlow>(uiMerge ? uiMerge : Owner(), "UI");
    S().seriesUp_ = On<::UISeriesUp>(Owner(), "SeriesUp");
    // Wired before CloseAll below, whose Hide switches off the camera that Init finds.
    if (::UISeriesUp* popup = S().seriesUp_.Get()) popup->Init();
    S().currentCreature_ = On<::CurrentCreatureUI>(Owner(), "CurrentCreatureDisplay");
    S().progressBar_ = On<::UISeriesProgressBar>(Owner(), "SliderSeries");
    CloseAll();
}

void MergeUIManager::CloseAll() {
    if (::UILevelUpFlow* flow = S().levelUp_.Get()) flow->Hide();
    if (::UISeriesUp* popup = S().seriesUp_.Get()) popup->Hide();
}


