/*
 * Sets up sounds and effects with one call, the sound catalogue first.
 */
#include "content/templates/AudioAndEffects.h"

#include "content/templates/EffectTemplates.h"
#include "content/templates/SoundCatalogue.h"

namespace content {

void RegisterAudioAndEffects() {
    RegisterSoundCatalogue();
    RegisterEffectTemplates();
}

}  // namespace content
