#pragma once
// Alpha and interaction settings shared by a UI subtree. Groups multiply their alpha and AND
// their interactable / blocksRaycasts flags down the hierarchy; a group with ignoreParentGroups
// stops the walk at itself. A disabled group counts as absent.
#include "platform/engine/scene/Component.h"

namespace eng {

class SceneObject;

class CanvasGroup : public Behaviour {
public:
    CanvasGroup() : Behaviour(ComponentRole::CanvasGroup) {}
    float Alpha() const { return alpha_; }
    /// Clamped to [0, 1].
    void SetAlpha(float value) { alpha_ = value < 0.f ? 0.f : (value > 1.f ? 1.f : value); }
    bool Interactable() const { return interactable_; }
    void SetInteractable(bool value) { interactable_ = value; }
    bool BlocksRaycasts() const { return blocksRaycasts_; }
    void SetBlocksRaycasts(bool value) { blocksRaycasts_ = value; }
    bool IgnoreParentGroups() const { return ignoreParentGroups_; }
    void SetIgnoreParentGroups(bool value) { ignoreParentGroups_ = value; }

    /// Product of the alphas of the enabled groups on the object and its parents.
    static float EffectiveAlpha(const SceneObject* object);
    /// False when an enabled group on the object or its parents is not interactable.
    static bool IsInteractable(const SceneObject* object);
    /// False when an enabled group on the object or its parents does not block raycasts.
    static bool BlocksRaycasts(const SceneObject* object);

private:
    float alpha_ = 1.f;
    bool interactable_ = true;
    bool blocksRaycasts_ = true;
    bool ignoreParentGroups_ = false;
};

}  // namespace eng
