#pragma once
// Sits on a camera's object (the main camera) and drives its transform and lens from the
// virtual cameras, in its AfterUpdate (after the targets moved in Update).
// Each frame the live virtual camera is the enabled one with the highest priority (ties: the
// one enabled last). When it changes, the brain blends from what the camera showed to the new
// camera over the blend chosen for the pair (the first custom blend matching "from -> to",
// then "* -> to", then "from -> *", else the default), while both keep moving; the first live
// camera, and a change to a cut, take effect at once. A change during a blend starts a new
// blend from the blended pose. With no live virtual camera the camera is left where it is.
#include <vector>

#include "platform/engine/scene/GameBehaviour.h"
#include "platform/engine/scene/Ref.h"
#include "platform/render/camera/CameraBlend.h"
#include "platform/render/camera/CameraState.h"
#include "platform/render/camera/VirtualCamera.h"

namespace eng {

class CameraBrain : public GameBehaviour {
public:
    CameraBlendDefinition& DefaultBlend() { return defaultBlend_; }
    void SetDefaultBlend(const CameraBlendDefinition& b) { defaultBlend_ = b; }
    std::vector<CameraCustomBlend>& CustomBlends() { return customBlends_; }
    void SetCustomBlends(std::vector<CameraCustomBlend> blends) { customBlends_ = std::move(blends); }

    /// The live virtual camera (the blend's target while blending), or null.
    VirtualCamera* ActiveVirtualCamera() const { return active_.Get(); }
    /// True while a blend is in progress.
    bool IsBlending() const { return blending_; }
    /// Weight of the incoming camera in the current blend (1 when not blending).
    float BlendWeight() const;
    /// The blend used between two cameras (either may be null).
    CameraBlendDefinition BlendBetween(const VirtualCamera* from, const VirtualCamera* to) const;
    /// The live virtual camera by priority now, or null.
    static VirtualCamera* FindLiveCamera();

    /// Chooses the live camera, advances the blend by dt and moves the camera.
    void ManualUpdate(float dt);

    void AfterUpdate() override;

private:
    void Apply(const CameraState& state);

    CameraBlendDefinition defaultBlend_;
    std::vector<CameraCustomBlend> customBlends_;
    Ref<VirtualCamera> active_;
    bool hasActive_ = false;
    bool blending_ = false;
    Ref<VirtualCamera> from_;  // the outgoing camera when the blend started outside a blend
    CameraState fromState_;    // its last pose (or the frozen blended pose)
    CameraBlendDefinition blend_;
    float elapsed_ = 0;
    CameraState output_;
};

}  // namespace eng
