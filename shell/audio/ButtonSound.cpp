/*
 * Links a button's click to a named sound, holding the subscription until the object is destroyed.
 */
#include "shell/audio/ButtonSound.h"

#include "platform/engine/scene/Ref.h"
#include "platform/ui/controls/Button.h"
#include "shell/audio/AudioManager.h"

void ButtonSound::OnCreate() {
    auto* button = GetComponent<eng::Button>();
    if (!button) return;
    eng::Ref<ButtonSound> self(this);
    click_ = button->onClick.Subscribe([self] {
        ButtonSound* sound = self.Get();
        AudioManager* audio = AudioManager::Instance();
        // Play throws before the manager is ready, so an early click is dropped instead.
        if (sound && audio && audio->IsReady()) audio->Play(sound->sfx, 0);
    });
}

void ButtonSound::OnDestroy() { click_.Reset(); }
