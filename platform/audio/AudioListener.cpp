/*
 * Forwards the listener's volume and pause to the running engine's AudioSystem; the getters fall
 * back to 1 and false without an engine.
 */
#include "platform/audio/AudioListener.h"

#include <cmath>

#include "platform/audio/AudioSystem.h"
#include "platform/engine/core/Engine.h"

namespace eng {

float AudioListener::Volume() {
    Engine* e = Engine::TryCurrent();
    return e ? e->GetSystem<AudioSystem>().ListenerVolume() : 1.f;
}

void AudioListener::SetVolume(float value) {
    // NaN becomes silence here; negative values are raised to 0 by SetListenerVolume.
    Engine::Current().GetSystem<AudioSystem>().SetListenerVolume(std::isnan(value) ? 0.f : value);
}

bool AudioListener::Pause() {
    Engine* e = Engine::TryCurrent();
    return e && e->GetSystem<AudioSystem>().ListenerPaused();
}

void AudioListener::SetPause(bool value) { Engine::Current().GetSystem<AudioSystem>().SetListenerPaused(value); }

}  // namespace eng
