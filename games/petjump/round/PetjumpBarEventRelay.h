#pragma once
// Sits on an animator below a bar (the bee's swing, the cannon) and hands that animator's sound
// events "PlayAnimSFX" and "PlaySFX" to the bar above it.
#include "platform/engine/scene/GameBehaviour.h"

class PetjumpBarEventRelay : public eng::GameBehaviour {
public:
    void OnCreate() override;
};
