/*
 * Hands unscaled frame time to the voices, so the time scale never slows them.
 */
#include "platform/audio/NullAudioBackEnd.h"

#include "platform/audio/AudioVoices.h"

namespace eng {

void NullAudioBackEnd::Update(AudioVoices& voices, double unscaledDeltaTime) { voices.Advance(unscaledDeltaTime); }

}  // namespace eng
