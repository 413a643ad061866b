/*
 * Runs a repeating two-phase cycle that pays out a fixed amount of coins. OnCreate works out the
 * amount from the element's record and creates the coin text; Update then counts time_ through the
 * idle phase and a short second phase, pays, and starts over. Fever mode parks the cycle in a
 * state that has no exit in Update, so only SetFeverMode(false) resumes it. The state and time_
 * belong together: time_ is the age of the current phase.
 */
#include "games/merge/elements/EarnCoinsConroller.h"

#include <cmath>

#include "games/merge/elements/MergableElement.h"
#include "games/merge/board/MergeManager.h"
#include "platform/anim/Animator.h"
#include "platform/engine/time/DateTime.h"
#include "platform/engine/scene/Lifetime.h"
#include "platform/engine/resources/Resources.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/time/Time.h"
#include "platform/ui/graphics/Label.h"
#include "progress/content/GameElementInfo.h"
#include "progress/content/MergeCreatureInfo.h"
#include "progress/content/MergeData.h"
#include "progress/content/MergeVehicleInfo.h"
#include "progress/player/UserData.h"
#include "sdk/foundation/utilities/scene/GameUtilsLookup.h"

namespace GameUtils = Quorvin::SDK::Utilities::GameUtils;

void EarnCoinsConroller::OnCreate() {
    // A second run would create another coin text and lose the reference to the first.
    if (isReady_) return;
    element_ = Owner()->GetComponent<MergableElement>();
    time_ = 0;
    MergeData* data = MergeData::Instance();
    MergableElement* element = element_.Get();
    const auto record = element ? element->Element() : nullptr;
    if (data && record) {
        // Only creatures and vehicles get an amount here; another kind of record leaves coinsAdd_
        // at its default value.
        if (auto creature = std::dynamic_pointer_cast<MergeCreatureInfo>(record))
            coinsAdd_ = data->CalcCreatureEarn(*creature);
        else if (auto vehicle = std::dynamic_pointer_cast<MergeVehicleInfo>(record))
            coinsAdd_ = data->CalcVehicleEarn(*vehicle);
    }
    MergeManager* board = MergeManager::Instance();
    if (board && board->CoinsTextAnimPref) {
        animCoinsRoot_ = eng::Instantiate(*board->CoinsTextAnimPref, GetTransform());
        if (eng::SceneObject* anim = GameUtils::DeepChild(animCoinsRoot_.Get(), "EarnCoins"))
            animCoins_ = anim->GetComponent<eng::Animator>();
    }
    SetCoinsText();
    SetState(State::IDLE);
    isReady_ = true;
}

void EarnCoinsConroller::SetCoinsText() {
    eng::SceneObject* root = animCoinsRoot_.Get();
    if (!root) return;
    if (auto* label = GameUtils::DeepChild<eng::Label>(root, "CoinsText")) label->SetText("+" + coinsAdd_.ToString(0));
}

void EarnCoinsConroller::SetState(State newState) {
    state_ = newState;
    time_ = 0;
}

void EarnCoinsConroller::ReceiveCoins() {
    UserData::AddCoins(coinsAdd_, "other", true);
    if (eng::Animator* anim = animCoins_.Get()) anim->SetTrigger("Appear");
}

void EarnCoinsConroller::Update() {
    time_ += eng::Time::DeltaTime();
    MergeData* data = MergeData::Instance();
    switch (state_) {
        case State::IDLE:
            if (time_ > timeLoop) SetState(State::CREATURE_IDLE);
            break;
        case State::CREATURE_IDLE:
            // The 0.2 s stands in when the content is not loaded.
            if (time_ > (data ? data->CreaturesIdleToCoinsTime : 0.2f)) {
                ReceiveCoins();
                SetState(State::IDLE);
            }
            break;
        case State::FEVER_MODE:
            break;
    }
}

void EarnCoinsConroller::SetFeverMode(bool feverMode) {
    eng::SceneObject* text = animCoinsRoot_.Get();
    if (feverMode) {
        time_ = 0;
        state_ = State::FEVER_MODE;
        if (text) text->SetActive(false);
    } else {
        if (text) text->SetActive(true);
        // SetState clears time_, so RecalcInitTime has to come after it; the other way round the
        // phase would start at 0 and not in step with the element's age.
        SetState(State::IDLE);
        RecalcInitTime();
    }
}

void EarnCoinsConroller::RecalcInitTime() {
    MergableElement* element = element_.Get();
    if (!element) return;
    double e = (eng::DateTime::UtcNow() - element->CreationDate()).TotalSeconds();
    // An age of 20 s gives floor(20 / 6) = 3 full loops and a phase time of 2 s, so 4 s of idling
    // remain. The division is done in double because a long age would lose its fraction in a
    // float. Rounding down also keeps the result from going negative for a creation date in the
    // future: -2 s gives 4.
    time_ = static_cast<float>(e - std::floor(e / timeLoop) * timeLoop);
}

void EarnCoinsConroller::OnDestroy() {
    // The text is a separate object under the element. The factory can remove this component alone
    // and keep the element's object for the pool, so the text must be destroyed explicitly.
    if (eng::SceneObject* root = animCoinsRoot_.Get()) eng::Destroy(root);
}
