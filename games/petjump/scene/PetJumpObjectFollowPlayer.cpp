/*
 * Lets an object trail the player with a lag. StartFollow takes the player reference, Update moves
 * the object only while that reference resolves, and disabling the object drops it.
 */
#include "games/petjump/scene/PetJumpObjectFollowPlayer.h"

#include "games/petjump/scene/PetjumpGameManager.h"
#include "games/petjump/round/PetjumpPlayer.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/time/Time.h"
#include "platform/engine/scene/Transform.h"
#include "platform/math/FloatMath.h"

using eng::FloatMath;
using eng::Vector3;

void PetJumpObjectFollowPlayer::OnEnable() {
    if (PetjumpGameManager* manager = PetjumpGameManager::Instance()) manager->AddTransformToFollow(this);
}

void PetJumpObjectFollowPlayer::OnDisable() {
    if (PetjumpGameManager* manager = PetjumpGameManager::Instance()) manager->RemoveTransformToFollow(this);
    StopFollow();
}

void PetJumpObjectFollowPlayer::StartFollow() {
    PetjumpPlayer* p = PetjumpPlayer::Instance();
    if (!p) {
        eng::Log::Error("Player transform is not assigned.");
        return;
    }
    player = p;
    // Does nothing on the first start. Later starts return to the first place, so the offset
    // measured then is kept.
    Reset();
    if (!ready) {
        yOffset = GetTransform()->Position().y - p->GetTransform()->Position().y;
        initPos = GetTransform()->Position();
        ready = true;
    }
}

void PetJumpObjectFollowPlayer::Reset() {
    if (ready) GetTransform()->SetPosition(initPos);
}

void PetJumpObjectFollowPlayer::Update() {
    PetjumpPlayer* p = player.Get();
    if (!p) return;
    Vector3 target = p->GetTransform()->Position();
    target.y += yOffset;
    const Vector3 pos = GetTransform()->Position();
    // At speed 10, damping 0.5 and a 0.02 s frame this is 0.2 x 0.5, a tenth of the gap. The
    // clamps keep the factor at 1 or below, so a long frame cannot overshoot.
    const float k = FloatMath::Clamp01(speed * eng::Time::DeltaTime()) * FloatMath::Clamp01(damping);
    GetTransform()->SetPosition(pos + (target - pos) * k);
}
