/*
 * Picks the live virtual camera, works out a pose and lens from it, and writes them to the
 * transform and Camera on the same object. AfterUpdate feeds scaled frame time to ManualUpdate,
 * which detects a change of camera, starts or advances a blend, then applies the result. The last
 * output is kept between calls, because a new blend starts from it.
 */
#include "platform/render/camera/CameraBrain.h"

#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/time/Time.h"
#include "platform/render/camera/Camera.h"
#include "platform/render/camera/CameraRegistry.h"

namespace eng {

namespace {

bool Matches(const std::string& pattern, const VirtualCamera* cam) {
    return pattern == "*" || (cam && cam->Owner()->Name() == pattern);
}

}  // namespace

VirtualCamera* CameraBrain::FindLiveCamera() {
    CameraRegistry* registry = CameraRegistry::Current();
    if (!registry) return nullptr;
    VirtualCamera* best = nullptr;
    for (VirtualCamera* v : registry->VirtualCameras())
        if (v->IsActiveAndEnabled() && (!best || v->Priority() >= best->Priority())) best = v;
    return best;
}

CameraBlendDefinition CameraBrain::BlendBetween(const VirtualCamera* from, const VirtualCamera* to) const {
    const std::string fromName = from ? from->Owner()->Name() : std::string();
    const std::string toName = to ? to->Owner()->Name() : std::string();
    // One pass per kind of match makes the more specific entry win wherever it stands in the list;
    // within a pass the first match wins.
    for (const CameraCustomBlend& b : customBlends_)
        if (b.from != "*" && b.to != "*" && b.from == fromName && b.to == toName) return b.blend;
    for (const CameraCustomBlend& b : customBlends_)
        if (b.from == "*" && b.to != "*" && Matches(b.to, to)) return b.blend;
    for (const CameraCustomBlend& b : customBlends_)
        if (b.from != "*" && b.to == "*" && Matches(b.from, from)) return b.blend;
    for (const CameraCustomBlend& b : customBlends_)
        if (b.from == "*" && b.to == "*") return b.blend;
    return defaultBlend_;
}

// The division needs a time above zero, which holds because a blend that IsCut never sets
// blending_.
float CameraBrain::BlendWeight() const { return blending_ ? blend_.Weight(elapsed_ / blend_.time) : 1.0f; }

void CameraBrain::ManualUpdate(float dt) {
    VirtualCamera* live = FindLiveCamera();
    if (!live) {
        active_ = nullptr;
        hasActive_ = false;
        blending_ = false;
        return;
    }
    VirtualCamera* previous = active_.Get();
    if (live != previous) {
        const CameraBlendDefinition blend = BlendBetween(previous, live);
        if (!hasActive_ || blend.IsCut()) {
            blending_ = false;
        } else {
            // From what the camera shows: the outgoing camera, or the frozen pose of a blend
            // that is cut short.
            from_ = blending_ ? Ref<VirtualCamera>() : Ref<VirtualCamera>(previous);
            fromState_ = output_;
            blend_ = blend;
            // The frame of the change does not add dt, so its weight is 0 and the picture starts
            // where it was.
            elapsed_ = 0;
            blending_ = true;
        }
        active_ = live;
        hasActive_ = true;
    } else if (blending_) {
        elapsed_ += dt;
        if (elapsed_ >= blend_.time) blending_ = false;
    }

    const CameraState target = live->UpdateState();
    if (blending_) {
        // An outgoing camera that still exists is updated each frame, so its own movement carries
        // on during the blend.
        if (VirtualCamera* from = from_.Get(); from && from != live) fromState_ = from->UpdateState();
        output_ = CameraState::Lerp(fromState_, target, BlendWeight());
    } else {
        output_ = target;
    }
    Apply(output_);
}

void CameraBrain::AfterUpdate() { ManualUpdate(Time::DeltaTime()); }

void CameraBrain::Apply(const CameraState& state) {
    GetTransform()->SetPositionAndRotation(state.position, state.rotation);
    if (Camera* camera = GetComponent<Camera>()) state.lens.ApplyTo(*camera);
}

}  // namespace eng
