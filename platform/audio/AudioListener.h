#pragma once
// The ears of the scene. Its volume and pause are global to the running engine: the volume
// scales every voice, a pause holds every voice (the audio clock goes on).
#include "platform/engine/scene/Component.h"

namespace eng {

class AudioListener : public Behaviour {
public:
    /// Master volume (1 by default).
    static float Volume();
    /// Clamped to 0 or more.
    static void SetVolume(float value);
    static bool Pause();
    static void SetPause(bool value);
};

}  // namespace eng
