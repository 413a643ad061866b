/*
 * Keeps one list of cameras, gathered on the first call, and switches between them by priority
 * alone. Both setters call Init themselves, so they also work before OnCreate has run.
 */
#include "games/flight/scene/VirtualCamsController.h"

#include "platform/engine/scene/SceneObject.h"
#include "platform/render/camera/VirtualCamera.h"

void VirtualCamsController::Init() {
    if (isReady) return;
    for (eng::VirtualCamera* cam : Owner()->GetComponentsInChildren<eng::VirtualCamera>(true)) {
        vCams_.emplace_back(cam);
        if (!luanchCam_ && cam->Owner()->Name() == "vcamLaunch") luanchCam_ = cam;
    }
    isReady = true;
}

void VirtualCamsController::SetActiveCamTransition(const std::string& name) {
    Init();
    bool found = false;
    for (const auto& ref : vCams_) {
        eng::VirtualCamera* cam = ref.Get();
        if (!cam) continue;
        // Only the first match is raised. The loop still visits the rest, so a previously active
        // camera or a duplicate name drops to idle.
        const bool active = !found && cam->Owner()->Name() == name;
        found = found || active;
        cam->SetPriority(active ? kActivePriority : kIdlePriority);
    }
}

void VirtualCamsController::SetLaunchCamFarClip(int newFarClip) {
    Init();
    if (eng::VirtualCamera* cam = luanchCam_.Get()) cam->Lens().farClipPlane = static_cast<float>(newFarClip);
}
