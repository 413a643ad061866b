#pragma once
// Plays OnEnableSFX when its object is shown and OnDisableSFX when it is hidden, each only when
// set; silent without an audio manager (as during teardown). Main thread.
#include <string>

#include "platform/engine/scene/GameBehaviour.h"

class ObjectSound : public eng::GameBehaviour {
public:
    std::string OnEnableSFX;
    std::string OnDisableSFX;

    void OnEnable() override;
    void OnDisable() override;
};
