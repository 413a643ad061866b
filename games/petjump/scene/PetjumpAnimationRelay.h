#pragma once
// Hands the animation events of the pet-jump scene's animators to the game: "StartPlay" (the
// end of the game camera's "FadeOut") to the manager, "OnSuccess1a", "OnSuccess4" and "Clear"
// to the play loop.
#include "platform/engine/scene/GameBehaviour.h"

class PetjumpAnimationRelay : public eng::GameBehaviour {
public:
    void OnCreate() override;
};
