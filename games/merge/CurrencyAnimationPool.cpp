/*
 * Shows a "+amount" popup for earned coins and reuses its animators through a pool. OnCreate has
 * to run before Play because it makes the pool; each popup is handed back 4 seconds after it
 * appears.
 */
#include "games/merge/CurrencyAnimationPool.h"

#include "platform/anim/Animator.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Label.h"
#include "sdk/foundation/utilities/GameUtilsLookup.h"
#include "sdk/foundation/utilities/GameUtilsTiming.h"

namespace GameUtils = Quorvin::SDK::Utilities::GameUtils;

void CurrencyAnimationPool::OnCreate() {
    earnCoinsAnim_ = GameUtils::DeepChild(GetTransform(), "EarnCoinsAnim");
    animPool_ = std::make_unique<MergeObjectsPool<eng::Animator>>("");
}

void CurrencyAnimationPool::Play(const GameCurrencyType& coins) {
    if (coins.Val() <= 0 || !CurrnecyAnimationPrefab) return;
    // Without an "EarnCoinsAnim" descendant, new popups hang on this object itself.
    eng::Transform* parent = earnCoinsAnim_.Get() ? earnCoinsAnim_.Get() : GetTransform();
    auto tmpl = CurrnecyAnimationPrefab;
    // The filter accepts whichever element the pool offers, and the factory adds an Animator when
    // the prefab has none on its root.
    eng::Animator* popup = animPool_->GetElem([](eng::Animator*) { return true; }, [tmpl, parent]() -> eng::Animator* {
        eng::SceneObject* go = eng::Instantiate(*tmpl, parent);
        if (!go) return nullptr;
        auto* anim = go->GetComponent<eng::Animator>();
        return anim ? anim : go->AddComponent<eng::Animator>();
    });
    if (!popup) return;
    if (auto* label = popup->Owner()->GetComponentInChildren<eng::Label>(true)) label->SetText("+" + coins.ToString(0));
    popup->SetTrigger("Appear");
    // The delayed call holds a reference that can turn null, so a popup destroyed in the meantime
    // is not given back.
    eng::Ref<eng::Animator> ref(popup);
    GameUtils::DelayedActionInvoke(this, [this, ref] {
        if (eng::Animator* p = ref.Get()) animPool_->FreeElem(p, false);
    }, 4.0f);
}
