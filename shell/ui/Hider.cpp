/*
 * Runs an alpha fade as a small state machine: Show and Hide choose a state, Update moves it on by
 * frame time, and SetState restarts the timer and records the alpha to fade from. Both entry
 * points call FirstUse, which finds what to fade before its alpha is touched. Clones are held by
 * handle until RemoveClones destroys them, directly or as part of hiding. Separately, enabling and
 * disabling keep a count shared by the hiders.
 */
#include "shell/ui/Hider.h"

#include <algorithm>

#include "platform/engine/scene/Lifetime.h"
#include "platform/engine/time/Time.h"
#include "platform/engine/scene/Transform.h"
#include "platform/render/renderers/SpriteRenderer.h"
#include "platform/ui/canvas/CanvasGroup.h"
#include "platform/engine/core/RunState.h"

namespace {

/// Linear from a to b at time over length (clamped); a length of 0 or less is the end.
float Fade(float a, float b, float time, float length) {
    // The length test also avoids a division by zero. Half way, 0.35 of 0.7, t is 0.5.
    float t = length > 0 ? std::clamp(time / length, 0.0f, 1.0f) : 1.0f;
    return a + (b - a) * t;
}

}  // namespace
Hider::Statics& Hider::S() { return eng::RunState<Statics>(); }


void Hider::OnEnable() {
    ++S().hidersCount;
    counted_ = true;
}

void Hider::OnDisable() {
    // The flag pairs each decrement with an earlier increment, so a disable without an enable
    // leaves the shared count alone.
    if (!counted_) return;
    counted_ = false;
    --S().hidersCount;
}

void Hider::FirstUse() {
    if (ready_) return;
    canvasGroup_ = Owner()->GetComponentInChildren<eng::CanvasGroup>(true);
    spriteRenderer_ = Owner()->GetComponentInChildren<eng::SpriteRenderer>(true);
    // Must be read before SetAlpha(0) below, or the full alpha would be recorded as 0.
    if (spriteRenderer_) maxAlpha = spriteRenderer_->GetColor().a;
    SetAlpha(0);
    ready_ = true;
}

float Hider::alpha() const {
    if (auto* g = canvasGroup_.Get()) return g->Alpha();
    if (auto* s = spriteRenderer_.Get()) return s->GetColor().a;
    return 0;
}

void Hider::SetAlpha(float value) {
    if (auto* g = canvasGroup_.Get()) {
        g->SetAlpha(value);
    } else if (auto* s = spriteRenderer_.Get()) {
        eng::Color c = s->GetColor();
        c.a = value;
        s->SetColor(c);
    }
}

void Hider::Show(float delay) {
    FirstUse();
    delay_ = delay;
    Owner()->SetActive(true);
    if (delay_ > 0)
        SetState(State::DELAY);
    else if (FadeInDuration > 0)
        SetState(State::FADE_IN);
    else
        SetState(State::SHOW);
}

void Hider::Hide(bool now, bool removeClones) {
    FirstUse();
    removeClonesAfterFade_ = removeClones;
    if (!now && FadeOutDuration > 0) {
        SetState(State::FADE_OUT);
        return;
    }
    if (removeClones) RemoveClones();
    SetState(State::HIDE);
}

bool Hider::IsShown() const { return state_ == State::DELAY || state_ == State::FADE_IN || state_ == State::SHOW; }

void Hider::SetState(State s) {
    state_ = s;
    timer_ = 0;
    // Starting from the current alpha avoids a jump when a fade is interrupted: Hide at 0.4 fades
    // from 0.4, still over the whole FadeOutDuration.
    fromAlpha_ = alpha();
    if (s == State::HIDE) {
        SetAlpha(0);
        Owner()->SetActive(false);
    } else if (s == State::SHOW) {
        SetAlpha(maxAlpha);
    }
}

void Hider::Update() {
    timer_ += eng::Time::DeltaTime();
    switch (state_) {
        case State::DELAY:
            // Whatever is still visible fades away during the wait. The shorter of the two times
            // is used so that it ends before the fade-in: with 0.2 and a delay of 0.1, alpha
            // reaches 0 at 0.1.
            SetAlpha(Fade(fromAlpha_, 0, timer_, std::min(FadeOutDuration, delay_)));
            if (timer_ >= delay_) {
                // A zero FadeInDuration also passes through here; the next Update then sets the
                // full alpha and enters SHOW.
                state_ = State::FADE_IN;
                timer_ = 0;
                fromAlpha_ = alpha();
            }
            break;
        case State::FADE_IN:
            SetAlpha(Fade(fromAlpha_, maxAlpha, timer_, FadeInDuration));
            if (timer_ >= FadeInDuration) SetState(State::SHOW);
            break;
        case State::FADE_OUT:
            SetAlpha(Fade(fromAlpha_, 0, timer_, FadeOutDuration));
            if (timer_ >= FadeOutDuration) {
                // Clones stay until the fade has finished, so they don't vanish at its start.
                if (removeClonesAfterFade_) RemoveClones();
                SetState(State::HIDE);
            }
            break;
        case State::OFF:
        case State::SHOW:
        case State::HIDE: break;
    }
}

eng::SceneObject* Hider::MakeClone(const eng::Template& original, const eng::Vector3& worldPosition) {
    eng::SceneObject* object = eng::Instantiate(original, GetTransform());
    if (!object) return nullptr;
    object->GetTransform()->SetPosition(worldPosition);
    objectClones_.emplace_back(object);
    return object;
}

eng::SceneObject* Hider::MakeScaledClone(const eng::Template& original, const eng::Vector3& worldPosition,
                                        const eng::Vector3& scl) {
    eng::SceneObject* scaler = eng::SceneObject::Create("HiderScaler", GetTransform());
    scaler->GetTransform()->SetPosition({0, 0, 0});
    scaler->GetTransform()->SetLocalScale(scl);
    // Recorded before the clone is built, so RemoveClones still finds the scaler if Instantiate
    // returns null.
    objectClones_.emplace_back(scaler);
    eng::SceneObject* object = eng::Instantiate(original, scaler->GetTransform());
    if (!object) return nullptr;
    // Set in world space after parenting, so the scaler changes the clone's size but not where it
    // stands.
    object->GetTransform()->SetPosition(worldPosition);
    objectClones_.emplace_back(object);
    return object;
}

void Hider::RemoveClones() {
    for (auto& clone : objectClones_)
        if (auto* object = clone.Get()) eng::Destroy(object);
    objectClones_.clear();
}

std::vector<eng::SceneObject*> Hider::objectClones() const {
    std::vector<eng::SceneObject*> out;
    // A handle can still resolve to an object already marked for destruction, so those are left
    // out too.
    for (auto& clone : objectClones_)
        if (auto* object = clone.Get(); object && !object->IsDestroying()) out.push_back(object);
    return out;
}
