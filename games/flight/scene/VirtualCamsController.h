#pragma once
// Switches the flight game's virtual cameras (its descendants) by name: the named one gets the
// higher priority, and the camera brain blends to it. Also sets the far clip of the launch
// camera "vcamLaunch".
#include <string>
#include <vector>

#include "platform/engine/scene/GameBehaviour.h"
#include "platform/engine/scene/Ref.h"
#include "platform/render/camera/VirtualCamera.h"

class VirtualCamsController : public eng::GameBehaviour {
public:
    static constexpr int kActivePriority = 20;
    static constexpr int kIdlePriority = 10;

    void OnCreate() override { Init(); }
    /// Collects every virtual camera among the descendants (inactive ones included) and the
    /// launch camera, once.
    void Init();
    /// Priority 20 for the first camera of that name, 10 for every other one (10 for all when
    /// none has it).
    void SetActiveCamTransition(const std::string& name);
    /// The launch camera's far clipping plane.
    void SetLaunchCamFarClip(int newFarClip);

    const std::vector<eng::Ref<eng::VirtualCamera>>& vCams() const { return vCams_; }
    eng::VirtualCamera* luanchCam() const { return luanchCam_.Get(); }

private:
    std::vector<eng::Ref<eng::VirtualCamera>> vCams_;
    eng::Ref<eng::VirtualCamera> luanchCam_;
    bool isReady = false;
};
