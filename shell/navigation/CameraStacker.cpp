/*
 * Keeps two run-wide lists of stackers, bases and sorted overlays, and copies the overlay cameras
 * into the camera stack of each base. Creation only fills the lists; the stacks are written on
 * enabling and trimmed on destruction, so stackers may appear in any order.
 */
#include "shell/navigation/CameraStacker.h"

#include <algorithm>

#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/core/Log.h"
#include "platform/render/camera/Camera.h"
#include "platform/engine/core/RunState.h"

namespace {

// Leaves out empty references, so callers can use the pointers without a null check. The result is
// a snapshot, so changes to the list do not disturb a loop over it.
std::vector<CameraStacker*> Live(const std::vector<eng::Ref<CameraStacker>>& list) {
    std::vector<CameraStacker*> out;
    for (auto& r : list)
        if (CameraStacker* s = r.Get()) out.push_back(s);
    return out;
}

}  // namespace
CameraStacker::Statics& CameraStacker::S() { return eng::RunState<Statics>(); }


eng::Camera* CameraStacker::cam() const { return cam_.Get(); }

std::vector<CameraStacker*> CameraStacker::OverlayCameras() { return Live(S().overlayCameras_); }

std::vector<CameraStacker*> CameraStacker::BaseCameras() { return Live(S().baseCameras_); }

void CameraStacker::OnCreate() {
    eng::Camera* camera = GetComponent<eng::Camera>();
    cam_ = camera;
    // Without a camera the stacker still joins its list, with priority 0, and RebuildStack passes
    // over it.
    priority_ = camera ? camera->Depth() : 0.0f;
    eng::Log::Infof("Camera {}, Depth: {}", Owner()->Name(), priority_);
    if (isBase) {
        if (camera) camera->SetRenderType(eng::CameraRenderType::Base);
        S().baseCameras_.emplace_back(this);
    } else {
        if (camera) camera->SetRenderType(eng::CameraRenderType::Overlay);
        S().overlayCameras_.emplace_back(this);
        // Sorting at each insertion keeps the list ready for RebuildStack. Depths 2, 1, 2 end as
        // 1, 2, 2, with the two equal ones in creation order.
        std::stable_sort(S().overlayCameras_.begin(), S().overlayCameras_.end(), [](const auto& a, const auto& b) {
            return (a ? a->priority_ : 0.0f) < (b ? b->priority_ : 0.0f);
        });
    }
}

void CameraStacker::OnEnable() {
    if (isBase) {
        RebuildStack();
        return;
    }
    // A disabled base is passed over here because it rebuilds its stack when it is enabled.
    for (CameraStacker* base : BaseCameras())
        if (base->IsActiveAndEnabled()) base->RebuildStack();
}

void CameraStacker::RebuildStack() {
    eng::Camera* camera = cam_.Get();
    if (!camera) return;
    auto& stack = camera->CameraStack();
    // Clearing first prevents duplicates on repeated rebuilds; it also drops cameras that other
    // code put into the stack.
    stack.clear();
    for (CameraStacker* overlay : OverlayCameras())
        if (eng::Camera* c = overlay->cam_.Get()) stack.emplace_back(c);
}

void CameraStacker::OnDestroy() {
    // Empty references are swept out along with this stacker.
    auto self = [this](const eng::Ref<CameraStacker>& r) { return r.Get() == this || !r; };
    std::erase_if(S().overlayCameras_, self);
    std::erase_if(S().baseCameras_, self);
    // A base camera is never added to another stack by this class, so only an overlay has entries
    // to remove below.
    if (isBase) return;
    eng::Camera* mine = cam_.Get();
    for (CameraStacker* base : BaseCameras())
        if (eng::Camera* c = base->cam_.Get())
            std::erase_if(c->CameraStack(), [mine](const eng::Ref<eng::Camera>& r) { return !r || r.Get() == mine; });
}

