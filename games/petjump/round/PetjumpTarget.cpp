/*
 * Plays the target pet's part at the end of a won round. Either the player flies over and calls
 * PetReached, or JumpTo sends the target to the player and Update calls PetReached on arrival.
 * From there Update counts the pause and passes control to the game's OnSuccess3. One timer,
 * zeroed by SetState, serves both the jump and the pause.
 */
#include "games/petjump/round/PetjumpTarget.h"

#include "games/petjump/round/PetjumpGame.h"
#include "games/petjump/round/PetjumpPlayer.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/time/Time.h"
#include "platform/math/Easing.h"
#include "platform/math/FloatMath.h"
#include "sdk/foundation/utilities/scene/GameUtilsLookup.h"
#include "shell/audio/AudioManager.h"

using eng::Transform;
using eng::Vector3;
namespace GameUtils = Quorvin::SDK::Utilities::GameUtils;

void PetjumpTarget::Init() {
    // Both OnCreate and Reset come here. A second pass could record a place the pet had already
    // jumped to as its original one.
    if (ready) return;
    targetObject = GameUtils::DeepChild(GetTransform(), "TargetObject");
    playerPos = GameUtils::DeepChild(GetTransform(), "PlayerPos");
    if (targetObject) targetObjectOrigPos = targetObject->LocalPosition();
    if (Transform* h = GameUtils::DeepChild(GetTransform(), "HeartsVFX")) heartsVFX = h->Owner();
    ready = true;
}

void PetjumpTarget::SetState(State s) {
    state = s;
    timer = 0;
    Owner()->SetActive(s != State::OFF);
}

void PetjumpTarget::Reset() {
    Init();
    if (Transform* t = targetObject.Get()) t->SetLocalPosition(targetObjectOrigPos);
    if (eng::SceneObject* h = heartsVFX.Get()) h->SetActive(false);
    SetState(State::IDLE);
}

void PetjumpTarget::PetReached() {
    if (eng::SceneObject* h = heartsVFX.Get()) h->SetActive(true);
    if (AudioManager* audio = AudioManager::Instance()) audio->Play("PetKiss", 0);
    if (PetjumpGame* game = PetjumpGame::Instance()) game->OnSuccess2();
    // Comes after OnSuccess2, so PET holds whatever state that call left, and the pause is counted
    // from here.
    SetState(State::PET);
}

void PetjumpTarget::JumpTo(PetjumpPlayer* player) {
    posFrom = targetObject ? targetObject->Position() : GetTransform()->Position();
    Transform* place = player ? player->TargetPlace() : nullptr;
    posTo = place ? place->Position() : posFrom;
    if (AudioManager* audio = AudioManager::Instance()) audio->Play("Swish", 0);
    SetState(State::JUMP);
    // Must follow SetState, which zeroes the timer. The clamp in Update holds the start for 0.2 s,
    // so by default the jump ends 0.8 s after this call.
    timer = -0.2f;
}

void PetjumpTarget::Update() {
    timer += eng::Time::DeltaTime();
    if (state == State::JUMP) {
        const float t = eng::FloatMath::Clamp(timer, 0.0f, JumpDuration);
        const float f = t / JumpDuration;
        if (Transform* pet = targetObject.Get()) {
            const float x = eng::Easing::Interpolate(eng::Ease::SineEaseOut, posFrom.x, posTo.x, t, JumpDuration);
            const float y = posFrom.y + (posTo.y - posFrom.y) * f + JumpCurveY.Evaluate(f) * JumpFactorY;
            pet->SetPosition(Vector3(x, y, pet->Position().z));
        }
        if (timer >= JumpDuration) PetReached();
    } else if (state == State::PET) {
        if (timer >= AfterJumpPause) {
            // Leaving PET first makes OnSuccess3 run once per pause and lets a state it sets
            // stand.
            SetState(State::WAIT);
            if (PetjumpGame* game = PetjumpGame::Instance()) game->OnSuccess3();
        }
    }
}
