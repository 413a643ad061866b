#pragma once
// Per-engine lists of the enabled cameras and virtual cameras, in the order they were enabled.
// Components add and remove themselves in OnEnable / OnDisable; the lists die with the engine.
#include <vector>

#include "platform/engine/core/EngineSystem.h"
#include "platform/engine/scene/Ref.h"

namespace eng {

class Camera;
class VirtualCamera;

class CameraRegistry : public EngineSystem {
public:
    static constexpr int kOrder = kCameraOrder;
    /// The registry of the current engine, or null when no engine runs.
    static CameraRegistry* Current();

    /// Appends the camera (once).
    void Add(Camera* camera);
    void Remove(Camera* camera);
    /// The enabled cameras that still exist, in enable order.
    std::vector<Camera*> Cameras() const;

    /// Appends the virtual camera (moving it to the end when already listed).
    void Add(VirtualCamera* camera);
    void Remove(VirtualCamera* camera);
    /// The enabled virtual cameras that still exist, in enable order.
    std::vector<VirtualCamera*> VirtualCameras() const;

private:
    std::vector<Ref<Camera>> cameras_;
    std::vector<Ref<VirtualCamera>> virtualCameras_;
};

}  // namespace eng
