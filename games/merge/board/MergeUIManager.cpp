#include "games/merge/board/MergeUIManager.h"

#include "games/merge/board/CurrentCreatureUI.h"
#include "games/merge/board/UILevelUpFlow.h"
#include "games/merge/album/UISeriesProgressBar.h"
#include "games/merge/board/UISeriesUp.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/core/StaticReset.h"
#include "sdk/foundation/utilities/scene/GameUtilsLookup.h"

namespace GameUtils = Quorvin::SDK::Utilities::GameUtils;

namespace {

template <class T> T* On(eng::SceneObject* root, const char* name) {
    eng::SceneObject* object = root ? GameUtils::DeepChild(root, name) : nullptr;
    return object ? object->GetComponent<T>() : nullptr;
}

}  // namespace

UILevelUpFlow* MergeUIManager::UILevelUp() { return levelUp_.Get(); }
UISeriesUp* MergeUIManager::UISeriesUp() { return seriesUp_.Get(); }
CurrentCreatureUI* MergeUIManager::CurrentCreatureUI() { return currentCreature_.Get(); }
UISeriesProgressBar* MergeUIManager::UISeriesProgressBar() { return progressBar_.Get(); }

void MergeUIManager::OnCreate() {
    // The object named "UIMerge" (this one on the board) holds the level-up flow's "UI".
    eng::SceneObject* uiMerge = GameUtils::DeepChild(Owner(), "UIMerge");
    levelUp_ = On<::UILevelUpFlow>(uiMerge ? uiMerge : Owner(), "UI");
    seriesUp_ = On<::UISeriesUp>(Owner(), "SeriesUp");
    if (::UISeriesUp* popup = seriesUp_.Get()) popup->Init();
    currentCreature_ = On<::CurrentCreatureUI>(Owner(), "CurrentCreatureDisplay");
    progressBar_ = On<::UISeriesProgressBar>(Owner(), "SliderSeries");
    CloseAll();
}

void MergeUIManager::CloseAll() {
    if (::UILevelUpFlow* flow = levelUp_.Get()) flow->Hide();
    if (::UISeriesUp* popup = seriesUp_.Get()) popup->Hide();
}

void MergeUIManager::ResetStatics() {
    levelUp_.Reset();
    seriesUp_.Reset();
    currentCreature_.Reset();
    progressBar_.Reset();
}

static const eng::StaticReset kStaticReset(&MergeUIManager::ResetStatics, eng::StaticReset::Games);
