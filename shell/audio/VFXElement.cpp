/*
 * Runs one particle effect from activation to its own deactivation. OnCreate collects the systems
 * and the scale, OnEnable starts them and zeroes the timer, and Update watches until the last one
 * is done. Deactivating instead of destroying leaves the object ready for another activation.
 */
#include "shell/audio/VFXElement.h"

#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/time/Time.h"
#include "platform/render/renderers/ParticleSystem.h"

void VFXElement::OnCreate() {
    particleSystems_.clear();
    for (eng::ParticleSystem* ps : Owner()->GetComponentsInChildren<eng::ParticleSystem>(true))
        particleSystems_.emplace_back(ps);
    if (particleSystems_.empty()) eng::Log::Error("VFX Element with no particle systems.");
    origScale_ = GetTransform()->LocalScale();
}

void VFXElement::OnEnable() {
    for (const auto& r : particleSystems_)
        if (eng::ParticleSystem* ps = r.Get()) ps->Play();
    // A reused effect must count its start delays afresh; time left over from the last showing
    // would make them look passed.
    timer_ = 0;
}

void VFXElement::Update() {
    timer_ += eng::Time::DeltaTime();
    for (const auto& r : particleSystems_) {
        eng::ParticleSystem* ps = r.Get();
        // One system that plays or still waits keeps the whole effect alive: with a delay of 2 s
        // and the timer at 1.5 it stays, even though nothing plays yet.
        if (ps && (ps->IsPlaying() || ps->StartDelay() > timer_)) return;
    }
    Owner()->SetActive(false);
}

void VFXElement::Show() {
    Owner()->SetActive(true);
    for (const auto& r : particleSystems_)
        if (eng::ParticleSystem* ps = r.Get()) {
            ps->Clear();
            ps->Play();
        }
}

void VFXElement::Show(const eng::Vector3& pos) {
    GetTransform()->SetPosition(pos);
    Show();
}

void VFXElement::Stop() {
    for (const auto& r : particleSystems_)
        if (eng::ParticleSystem* ps = r.Get()) ps->Stop();
}

void VFXElement::Hide() { Owner()->SetActive(false); }

void VFXElement::SetStartColor(const eng::Color& c, bool keepAlpha) {
    for (const auto& r : particleSystems_)
        if (eng::ParticleSystem* ps = r.Get()) {
            eng::Color col = c;
            if (keepAlpha) col.a = ps->StartColor().a;
            ps->SetStartColor(col);
        }
}

void VFXElement::SetDelay(float delay) {
    for (const auto& r : particleSystems_)
        if (eng::ParticleSystem* ps = r.Get()) ps->SetStartDelay(delay);
}

// Scales from the recorded size, so calls do not compound: 2 and then 3 gives three times the
// original, not six.
void VFXElement::SetScaleFactor(float f) { GetTransform()->SetLocalScale(origScale_ * f); }
