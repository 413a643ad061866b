#pragma once
// Pooled pop-up texts "+" and an amount under "EarnCoinsAnim", each shown for 4 s.
#include <memory>

#include "games/common/MergeObjectsPool.h"
#include "platform/engine/scene/GameBehaviour.h"
#include "platform/engine/scene/Ref.h"
#include "progress/player/GameCurrencyType.h"

namespace eng {
class Animator;
class Template;
class Transform;
}

class CurrencyAnimationPool : public eng::GameBehaviour {
public:
    /// The pop-up template (an object with an animator and a label); set on the scene.
    std::shared_ptr<eng::Template> CurrnecyAnimationPrefab;

    /// Shows "+" and the amount without decimals for 4 s; nothing for 0 or less.
    void Play(const GameCurrencyType& coins);
    MergeObjectsPool<eng::Animator>& animPool() { return *animPool_; }

    void OnCreate() override;

private:
    eng::Ref<eng::Transform> earnCoinsAnim_;
    std::unique_ptr<MergeObjectsPool<eng::Animator>> animPool_;
};
