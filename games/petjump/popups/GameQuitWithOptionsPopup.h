#pragma once
// The quit popup with the music, sound and haptics toggles ("QuitMusicToggle"/"MusicOff",
// "SoundToggle"/"SoundOff", "HapticToggle"/"HapticOff"); each "...Off" marker shows while its
// setting is off (a volume of at most 0.5 counts as off).
#include "games/petjump/popups/GameQuitPopup.h"
#include "platform/engine/scene/Ref.h"

namespace eng {
class SceneObject;
}

class GameQuitWithOptionsPopup : public GameQuitPopup {
public:
    void Init() override;
    void Show(Action onConfirm, Action onCancel) override;
    void Show() override;
    /// The haptics toggle: flips vibration, the marker follows, "ToggleHaptic".
    void UpdateVibrations();
    void ToggleMusic();
    void ToggleSound();
    /// The markers follow the settings.
    void Refresh();

private:
    eng::Ref<eng::SceneObject> vibrationSettingsButtonOff;
    eng::Ref<eng::SceneObject> musicOff;
    eng::Ref<eng::SceneObject> soundOff;
};
