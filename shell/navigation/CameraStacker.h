#pragma once
// Builds the camera stacks: every base camera renders every overlay camera, in ascending depth.
// On creation a stacker takes its camera and depth (logging "Camera <name>, Depth: <depth>"),
// sets the camera's render type and joins the static list of its kind. Enabling a base stacker
// rebuilds its own stack; enabling an overlay stacker rebuilds the stack of every enabled base.
// A destroyed stacker leaves its list, and its camera leaves every base stack at once. Main thread.
#include <vector>

#include "platform/engine/scene/GameBehaviour.h"
#include "platform/engine/scene/Ref.h"

namespace eng {
class Camera;
}

class CameraStacker : public eng::GameBehaviour {
public:
    // Scene-set field.
    bool isBase = true;

    /// The camera's depth, read on creation.
    float priority() const { return priority_; }
    eng::Camera* cam() const;

    /// The overlay stackers in ascending priority (equal priorities in creation order).
    static std::vector<CameraStacker*> OverlayCameras();
    /// The base stackers in creation order.
    static std::vector<CameraStacker*> BaseCameras();

    void OnCreate() override;
    void OnEnable() override;
    void OnDestroy() override;


private:
    void RebuildStack();

    // State of the run (see eng::RunState).
    struct Statics {
        std::vector<eng::Ref<CameraStacker>> overlayCameras_;
        std::vector<eng::Ref<CameraStacker>> baseCameras_;
    };
    static Statics& S();
    eng::Ref<eng::Camera> cam_;
    float priority_ = 0;
};
