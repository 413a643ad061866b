#pragma once
// What the merge game's static classes keep for one run of the engine: the element pool, the
// countdown event and count, the shared outline material. It is an engine system, so a fresh
// engine starts with none of it.
#include <memory>

#include "games/common/MergeObjectsPool.h"
#include "platform/engine/core/EngineSystem.h"
#include "platform/engine/core/Event.h"
#include "platform/engine/scene/Ref.h"

namespace eng {
class Material;
}
class PlayGameElement;

class MergeRunState : public eng::EngineSystem {
public:
    /// The state of the running engine (throws when none runs).
    static MergeRunState& Get();

    /// The element factory's pool; made on first use.
    std::unique_ptr<MergeObjectsPool<PlayGameElement>> elementsPool;
    /// Raised when a countdown starts (a frame after it is added), finishes or is cancelled.
    eng::Event<> onCountDownUpdate;
    /// The number of countdowns running.
    int countActives = 0;
    /// The material MeshOutline adds.
    std::shared_ptr<eng::Material> outlineMaterial;
};
