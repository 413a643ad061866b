#pragma once
// Adds the shared outline material ("OutlineMat") to every active mesh renderer under its
// object, or takes it away again.
#include "platform/engine/scene/GameBehaviour.h"

class MeshOutline : public eng::GameBehaviour {
public:
    /// The state set last (set on the object for its start).
    bool isOutlineOn = false;

    /// Loads the shared material when not yet loaded.
    void Init();
    /// On: appends the material to each active mesh renderer that does not list it; off:
    /// removes its first place from each list. Remembers the state.
    void SetOutline(bool on);

    void OnCreate() override { Init(); }
};
