/*
 * Runs the sound and effect registrations in turn; neither uses the other's result.
 */
#include "content/templates/audio/AudioAndEffects.h"

#include "content/templates/audio/EffectTemplates.h"
#include "content/templates/audio/SoundCatalogue.h"

namespace content {

void RegisterAudioAndEffects() {
    RegisterSoundCatalogue();
    RegisterEffectTemplates();
}

}  // namespace content
