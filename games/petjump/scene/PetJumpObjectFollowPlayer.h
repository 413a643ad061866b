#pragma once
// Makes a scene object trail the pet: each frame it closes clamp(speed x dt) x clamp(damping)
// of the gap to the pet's root raised by the height offset measured at its first start.
// Registers with the manager while enabled; the manager starts and stops it.
#include "platform/engine/scene/GameBehaviour.h"
#include "platform/engine/scene/Ref.h"
#include "platform/math/Vector3.h"

class PetjumpPlayer;

class PetJumpObjectFollowPlayer : public eng::GameBehaviour {
public:
    float damping = 0.5f;
    float speed = 10;

    /// Follows PetjumpPlayer::Instance (logs "Player transform is not assigned." without one),
    /// back at its first place; the first time also measures the offset and that place.
    void StartFollow();
    void StopFollow() { player = nullptr; }
    /// Back to the place of the first follow.
    void Reset();
    bool IsFollowing() const { return player.IsValid(); }

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    eng::Ref<PetjumpPlayer> player;
    float yOffset = 0;
    eng::Vector3 initPos;
    bool ready = false;
};
