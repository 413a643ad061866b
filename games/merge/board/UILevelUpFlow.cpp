/*
 * Plays one level-up at a time, driven by the animator. StartLevelUp stores the new kind and
 * level, shows the old assembly and fires the trigger; the clip then calls back through two
 * animation events, first to swap in the new level and then to finish. Only OnFinishAnimation
 * clears the running flag, so until that event arrives every further start is merely queued by its
 * completion.
 */
#include "games/merge/board/UILevelUpFlow.h"

#include "games/merge/board/CurrentCreatureUI.h"
#include "games/merge/board/MergeUIManager.h"
#include "platform/anim/Animator.h"
#include "platform/engine/core/Log.h"
#include "platform/ui/graphics/Label.h"
#include "progress/content/MergeCreatureInfo.h"
#include "progress/content/MergeData.h"
#include "sdk/foundation/utilities/scene/GameUtilsLookup.h"

namespace GameUtils = Quorvin::SDK::Utilities::GameUtils;

namespace {

/// The level as the board's badges count it.
std::string LevelCaption(int level) { return "Level " + std::to_string(level % 10 + 1); }

}  // namespace

// The numbers are the values the animator's "Title" parameter receives; ShowBannerTitle also
// relies on 2 meaning every kind without a title of its own.
int UILevelUpFlow::TitleOf(GameElementType kind) {
    switch (kind) {
        case GameElementType::Wings: return 0;
        case GameElementType::Vehicle: return 1;
        default: return 2;
    }
}

void UILevelUpFlow::OnCreate() {
    anim_ = GetComponent<eng::Animator>();
    isActiveAnim_ = false;
    RegisterAnimationEvent("OnSetNextLevel", [this](const eng::AnimationEvent&) { OnSetNextLevel(); });
    RegisterAnimationEvent("OnFinishAnimation", [this](const eng::AnimationEvent&) { OnFinishAnimation(); });
}

void UILevelUpFlow::StartLevelUp(int creatureLevel, int vehicleLevel, int wingsLevel, GameElementType newElemType,
                                 int newLevel, std::function<void()> onFinish) {
    // The levels and kind of a start made now are dropped and never shown; only its completion is
    // kept.
    if (isActiveAnim_) {
        eng::Log::Warning("UILevelUpFlow: a level-up is already playing; its end runs this completion too");
        if (onFinish) waiting_.push_back(std::move(onFinish));
        return;
    }
    // Stored before ShowBannerTitle, which reads both members, and needed again when
    // OnSetNextLevel arrives.
    newElemType_ = newElemType;
    newLevel_ = newLevel;
    onFinish_ = std::move(onFinish);
    ShowBannerTitle();
    if (CurrentCreatureUI* display = MergeUIManager::CurrentCreatureUI()) {
        display->SetAssemble(creatureLevel, vehicleLevel, wingsLevel);
        display->SetAnimationPauseState(true);
    }
    if (!anim_) anim_ = GetComponent<eng::Animator>();
    if (eng::Animator* anim = anim_.Get()) {
        anim->SetTrigger("LevelUp");
        anim->SetInteger("Title", TitleOf(newElemType));
    }
    isActiveAnim_ = true;
}

void UILevelUpFlow::OnSetNextLevel() {
    CurrentCreatureUI* display = MergeUIManager::CurrentCreatureUI();
    if (!display) return;
    // The current levels are read back and just one is replaced, so the other two kinds stay as
    // displayed.
    CurrentCreatureUI::Levels levels = display->GetAssemble();
    switch (newElemType_) {
        case GameElementType::Vehicle: levels.vehicle = newLevel_; break;
        case GameElementType::Wings: levels.wings = newLevel_; break;
        default: levels.creature = newLevel_; break;
    }
    display->SetAssemble(levels.creature, levels.vehicle, levels.wings);
    // The caption wraps at ten like the badges: level 9 gives "Level 10", level 10 gives "Level
    // 1".
    if (auto* level = GameUtils::DeepChild<eng::Label>(Owner(), "LevelText")) level->SetText(LevelCaption(newLevel_));
}

void UILevelUpFlow::ShowBannerTitle() {
    const std::pair<const char*, GameElementType> titles[] = {{"TitleCreature", GameElementType::Creature},
                                                              {"TitleVehicle", GameElementType::Vehicle},
                                                              {"TitleWings", GameElementType::Wings}};
    // Folds every kind other than Wings and Vehicle into Creature, so that one of the three titles
    // always matches.
    const GameElementType kind = TitleOf(newElemType_) == 2 ? GameElementType::Creature : newElemType_;
    for (const auto& [name, type] : titles)
        if (eng::SceneObject* title = GameUtils::DeepChild(Owner(), name)) title->SetActive(type == kind);
    // Without a record or with an empty title, the label keeps the text it had.
    if (kind == GameElementType::Creature)
        if (auto* label = GameUtils::DeepChild<eng::Label>(Owner(), "TitleCreature"))
            if (MergeData* data = MergeData::Instance())
                if (auto record = data->GetCreature(newLevel_); record && !record->title.empty())
                    label->SetText(record->title);
    if (auto* level = GameUtils::DeepChild<eng::Label>(Owner(), "LevelText")) level->SetText("");
}

void UILevelUpFlow::OnFinishAnimation() {
    // A moved-from std::function has no guaranteed content, hence the explicit null. The flow
    // still counts as running while finish is called, so a start made inside it is queued, and its
    // completion runs at the end of this same method.
    if (auto finish = std::move(onFinish_)) {
        onFinish_ = nullptr;
        finish();
    }
    if (eng::Animator* anim = anim_.Get()) anim->SetTrigger("Idle");
    if (CurrentCreatureUI* display = MergeUIManager::CurrentCreatureUI()) display->SetAnimationPauseState(false);
    isActiveAnim_ = false;
    // Taken into a local list after the flag is cleared: a completion may start a new flow, and
    // starts queued behind that one go into the emptied member, not into the list being walked.
    std::vector<std::function<void()>> waiting = std::move(waiting_);
    waiting_.clear();
    for (auto& completion : waiting) completion();
}
