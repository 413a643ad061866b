/*
 * Requests the sound on each enable and drops it while audio is not ready.
 */
#include "shell/audio/PlaySoundOnEnable.h"

#include "shell/audio/AudioManager.h"

void PlaySoundOnEnable::OnEnable() {
    AudioManager* audio = AudioManager::Instance();
    if (audio && audio->IsReady()) audio->Play(soundName, 0);
}
