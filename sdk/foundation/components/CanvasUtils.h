#pragma once
// The shared canvas root through which UI objects are found by name. The last SetCanvas wins
// for every later lookup; a destroyed root reads as none, and Init then looks "Canvas" up again.
// Main thread only.
#include <string>

#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/scene/Ref.h"
#include "platform/engine/scene/Transform.h"
#include "platform/math/Vector3.h"

namespace Quorvin::SDK::Utilities {

class CanvasUtils {
public:
    /// The name Init looks up when there is no root.
    static constexpr const char* DEFAULT_CANVAS_NAME = "Canvas";

    /// Logs "Initializing CanvasUtils"; the root becomes the node of the first ACTIVE object of
    /// that name in the loaded scenes. None found: the error line "CanvasUtils Couldn't find
    /// object: <name>" and the root stays as it was.
    static void SetCanvas(const std::string& name);
    /// SetCanvas("Canvas") when there is no root.
    static void Init();
    /// Init, then the root (none when still not found).
    static eng::Transform* GetCanvas();
    /// Init, then the node of that name in the root's subtree (the root first, then depth-first
    /// in sibling order); an empty name or a missing root gives none.
    static eng::Transform* FindInCanvas(const std::string& targetName);
    /// The object of FindInCanvas; raises NullReferenceException when it is missing.
    static eng::SceneObject* FindEntityInCanvas(const std::string& targetName);
    /// The component-wise product of the local scales of the node and of its ancestors below the
    /// root (none as the root: every ancestor).
    static eng::Vector3 LossyScaleInCanvas(eng::Transform* node);
    /// The same product below any root (shared with the GameUtils canvas helpers).
    static eng::Vector3 LossyScaleBelow(eng::Transform* node, eng::Transform* root);


private:
    // State of the run (see eng::RunState).
    struct Statics {
        eng::Ref<eng::Transform> canvas_;
    };
    static Statics& S();
};

}  // namespace Quorvin::SDK::Utilities
