/*
 * Shows an amount in a pooled pop-up and gives the pop-up back after a delay. OnCreate has to run
 * before Play or animPool, because it makes the pool they use.
 */
#include "games/merge/effects/CurrencyAnimationPool.h"

#include "platform/anim/Animator.h"
#include "platform/engine/resources/Resources.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/ui/graphics/Label.h"
#include "sdk/foundation/utilities/scene/GameUtilsLookup.h"
#include "sdk/foundation/utilities/app/GameUtilsTiming.h"

namespace GameUtils = Quorvin::SDK::Utilities::GameUtils;

void CurrencyAnimationPool::OnCreate() {
    earnCoinsAnim_ = GameUtils::DeepChild(GetTransform(), "EarnCoinsAnim");
    animPool_ = std::make_unique<MergeObjectsPool<eng::Animator>>("");
}

void CurrencyAnimationPool::Play(const GameCurrencyType& coins) {
    if (coins.Val() <= 0 || !CurrnecyAnimationPrefab) return;
    eng::Transform* parent = earnCoinsAnim_.Get() ? earnCoinsAnim_.Get() : GetTransform();
    auto tmpl = CurrnecyAnimationPrefab;
    // Any pooled pop-up will do, since they share one template; the second function makes a new
    // one.
    eng::Animator* popup = animPool_->GetElem([](eng::Animator*) { return true; }, [tmpl, parent]() -> eng::Animator* {
        eng::SceneObject* object = eng::Instantiate(*tmpl, parent);
        if (!object) return nullptr;
        auto* anim = object->GetComponent<eng::Animator>();
        // The pool holds animators, so an object without one gets it added.
        return anim ? anim : object->AddComponent<eng::Animator>();
    });
    if (!popup) return;
    if (auto* label = popup->Owner()->GetComponentInChildren<eng::Label>(true)) label->SetText("+" + coins.ToString(0));
    popup->SetTrigger("Appear");
    // The pop-up may be destroyed during the 4 s wait; the ref then gives null and nothing is
    // returned to the pool.
    eng::Ref<eng::Animator> ref(popup);
    GameUtils::DelayedActionInvoke(this, [this, ref] {
        if (eng::Animator* p = ref.Get()) animPool_->FreeElem(p, false);
    }, 4.0f);
}
