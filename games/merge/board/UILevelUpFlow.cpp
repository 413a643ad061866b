#include "games/merge/board/UILevelUpFlow.h"

#include "games/merge/board/CurrentCreatureUI.h"
#include "games/merge/board/MergeUIManager.h"
#include "platform/anim/Animator.h"
#include "platform/engine/core/Log.h"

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
    if (isActiveAnim_) {
        eng::Log::Warning("UILevelUpFlow: a level-up is already playing; its end runs this completion too");
        if (onFinish) waiting_.push_back(std::move(onFinish));
        return;
    }
    newElemType_ = newElemType;
    newLevel_ = newLevel;
    onFinish_ = std::move(onFinish);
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
    CurrentCreatureUI::Levels levels = display->GetAssemble();
    switch (newElemType_) {
        case GameElementType::Vehicle: levels.vehicle = newLevel_; break;
        case GameElementType::Wings: levels.wings = newLevel_; break;
        default: levels.creature = newLevel_; break;
    }
    display->SetAssemble(levels.creature, levels.vehicle, levels.wings);
}

void UILevelUpFlow::OnFinishAnimation() {
    if (auto finish = std::move(onFinish_)) {
        onFinish_ = nullptr;
        finish();
    }
    if (eng::Animator* anim = anim_.Get()) anim->SetTrigger("Idle");
    if (CurrentCreatureUI* display = MergeUIManager::CurrentCreatureUI()) display->SetAnimationPauseState(false);
    isActiveAnim_ = false;
    std::vector<std::function<void()>> waiting = std::move(waiting_);
    waiting_.clear();
    for (auto& completion : waiting) completion();
}
