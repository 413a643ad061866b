#pragma once
// GameUtils, audio-source helpers.
#include "platform/audio/AudioSource.h"

namespace Quorvin::SDK::Utilities::GameUtils {

/// Sets the source's pitch to pitch clamped into [0.3, 3].
void SetAudioPitch(eng::AudioSource* source, float pitch);

}  // namespace Quorvin::SDK::Utilities::GameUtils
