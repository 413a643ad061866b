#pragma once
// The view of an element object (creature, vehicle, wings, egg, money box), the same on the
// board, in popups, in the album and in the mini-games: the asset record it shows, its shadow,
// its bone chains, its animator and an outline requested for the next frame. The element
// factory makes views from templates, stores the record and calls Init; pooled views keep
// their wiring across reuse.
#include <memory>

#include "platform/engine/scene/GameBehaviour.h"
#include "platform/engine/scene/Ref.h"

namespace eng {
class Animator;
class SceneObject;
}
class GameElementInfo;
class MergeCreaturesBounds;
class Outline;

class PlayGameElement : public eng::GameBehaviour {
public:
    /// Once: finds "Shadow" and hides it, takes the object's animator, marks itself wired.
    virtual void Init();
    bool IsReady() const { return ready_; }

    /// Shows or hides the shadow and stores the flag; false (nothing changes) without a shadow.
    bool SetShadow(bool shadowState);
    /// Enables or disables every bone chain on the view and its active descendants.
    void SetBones(bool bonesStatus);
    /// Requests the outline on or off; the request is applied on the next frame the view runs.
    void SetOutline(bool isActive);
    /// Enables or disables the bone chain of the child "Socket_Hand_L".
    void SetLeftHandBone(bool isActive);
    /// SetLeftHandBone(true).
    void ResetLeftHandBone() { SetLeftHandBone(true); }
    /// For a creature, fires the trigger "Idle3"; nothing for other kinds.
    void ActivateAnimOnCrash();
    /// The creature-bounds component on the same object, or null.
    MergeCreaturesBounds* CreatureBounds() const;

    bool IsShadow() const { return isShadow_; }
    bool ISBonesActive() const { return isBonesActive_; }
    /// The asset record this object shows; the pool's search compares it by identity.
    const std::shared_ptr<GameElementInfo>& PlayElement() const { return playElement_; }
    void SetPlayElement(std::shared_ptr<GameElementInfo> record) { playElement_ = std::move(record); }
    eng::Animator* GetAnimator() const;
    eng::SceneObject* shadowRef() const;
    /// The outline component while the outline is on.
    Outline* GetOutline() const;

    /// Applies a pending outline request.
    void Update() override;

private:
    bool ready_ = false;
    bool isShadow_ = false;
    bool isBonesActive_ = false;
    eng::Ref<eng::SceneObject> shadowRef_;
    std::shared_ptr<GameElementInfo> playElement_;
    eng::Ref<eng::Animator> animator_;
    eng::Ref<Outline> outline_;
    bool needUpdate_ = false;
    bool isOutlineActive_ = false;
};
