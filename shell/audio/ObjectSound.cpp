/*
 * Sends both callbacks through one helper that skips empty names and a missing or unready audio
 * manager.
 */
#include "shell/audio/ObjectSound.h"

#include "shell/audio/AudioManager.h"

namespace {

void PlayIfSet(const std::string& name) {
    if (name.empty()) return;
    AudioManager* audio = AudioManager::Instance();
    if (audio && audio->IsReady()) audio->Play(name, 0);
}

}  // namespace

void ObjectSound::OnEnable() { PlayIfSet(OnEnableSFX); }

void ObjectSound::OnDisable() { PlayIfSet(OnDisableSFX); }
