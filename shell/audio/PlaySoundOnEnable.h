#pragma once
// Plays soundName each time its object is shown; nothing without an audio manager. Main thread.
#include <string>

#include "platform/engine/scene/GameBehaviour.h"

class PlaySoundOnEnable : public eng::GameBehaviour {
public:
    std::string soundName;

    void OnEnable() override;
};
