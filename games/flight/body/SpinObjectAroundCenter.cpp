/*
 * Turns the target by one full 360 degrees about a pivot held in its own local space, a slice per
 * frame, then reports the end through a callback. MakeSpinAroundCenter only arms the state that
 * Update consumes, and Update idles while nothing is armed or the target is missing. The pivot is
 * not refreshed by a spin, so RecalculateCenter has to run first, and again after the model
 * changes.
 */
#include "games/flight/body/SpinObjectAroundCenter.h"

#include <algorithm>
#include <limits>

#include "platform/engine/core/Log.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/time/Time.h"
#include "platform/engine/scene/Transform.h"
#include "platform/render/renderers/Renderer.h"
#include "shell/audio/VFXElement.h"

using eng::Vector3;

void SpinObjectAroundCenter::MakeSpinAroundCenter(std::function<void()> onFinish) {
    spunAngle_ = 0;
    isSpinning_ = true;
    if (VFXElement* vfx = vfxEffect.Get()) vfx->Show();
    onFinish_ = std::move(onFinish);
}

void SpinObjectAroundCenter::RecalculateCenter() {
    eng::Transform* target = ObjectToSpin.Get();
    if (!target) return;
    constexpr float inf = std::numeric_limits<float>::infinity();
    // Inverted infinities let the first point replace both limits.
    Vector3 lo(inf, inf, inf), hi(-inf, -inf, -inf);
    bool any = false;
    for (eng::Renderer* r : target->Owner()->GetComponentsInChildren<eng::Renderer>(false)) {
        if (!r->Enabled()) continue;
        const eng::Bounds b = r->GetBounds();
        for (const Vector3& corner : {b.Min(), b.Max()}) {
            const Vector3 p = target->InverseTransformPoint(corner);
            lo = Vector3::Min(lo, p);
            hi = Vector3::Max(hi, p);
        }
        any = true;
    }
    if (!any) {
        eng::Log::Warning("No Renderer components found. Using transform position as center.");
        pivotCenter_ = Vector3::Zero();
        return;
    }
    pivotCenter_ = (lo + hi) * 0.5f;
}

void SpinObjectAroundCenter::Update() {
    eng::Transform* target = ObjectToSpin.Get();
    if (!isSpinning_ || !target) return;
    // The last slice is cut to what remains: at 355 degrees a 9 degree step becomes 5.
    const float step = std::min(spinSpeed * eng::Time::DeltaTime(), 360 - spunAngle_);
    target->RotateAround(target->TransformPoint(pivotCenter_), Vector3::Forward(), step);
    spunAngle_ += step;
    if (spunAngle_ >= 360) {
        isSpinning_ = false;
        // The callback is moved out before it runs, so it can start a new spin without that spin's
        // callback being cleared here.
        auto done = std::move(onFinish_);
        onFinish_ = nullptr;
        if (done) done();
    }
}
