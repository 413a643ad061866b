/*
 * Bounds a requested pitch before handing it to an audio source, so 0 or a negative value becomes
 * 0.3 and 5 becomes 3.
 */
#include "sdk/foundation/utilities/scene/GameUtilsAudio.h"

#include "platform/math/FloatMath.h"
#include "sdk/foundation/components/Exceptions.h"

namespace Quorvin::SDK::Utilities::GameUtils {

void SetAudioPitch(eng::AudioSource* source, float pitch) {
    if (!source) throw NullReferenceException("SetAudioPitch: the audio source is none");
    source->SetPitch(eng::FloatMath::Clamp(pitch, 0.3f, 3.0f));
}

}  // namespace Quorvin::SDK::Utilities::GameUtils
