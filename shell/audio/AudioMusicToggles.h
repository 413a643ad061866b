#pragma once
// The music and sound on/off switches of the settings and quit popups. Its two buttons call
// OnToggleMusic and OnToggleSFX; the markers "MusicOff" and "SFXOff" (children found by name on
// creation, optional) show while the volume is off. Each toggle sends "ToggleMusic" or
// "ToggleSFX" with "state" and "screen" (the carrier object's name). Without an audio or music
// manager the toggle of that manager does nothing. Main thread.
#include "platform/engine/scene/GameBehaviour.h"
#include "platform/engine/scene/Ref.h"

namespace eng {
class SceneObject;
}

class AudioMusicToggles : public eng::GameBehaviour {
public:
    static constexpr const char* kMusicOff = "MusicOff";
    static constexpr const char* kSFXOff = "SFXOff";
    /// A volume above this counts as on.
    static constexpr float kOnThreshold = 0.5f;

    void OnCreate() override;

    /// Music volume 1 -> 0 or 0 -> 1; refreshes, clicks and sends "ToggleMusic".
    void OnToggleMusic();
    /// The same for the effects volume; sends "ToggleSFX".
    void OnToggleSFX();
    /// Shows "MusicOff" while the chosen music volume is not above 0.5 and "SFXOff" while the
    /// effects volume is not above 0.5.
    void Refresh();

private:
    void Wire();
    void SendToggle(const char* eventName, bool on);

    bool wired_ = false;
    eng::Ref<eng::SceneObject> MusicOff;
    eng::Ref<eng::SceneObject> SFXOff;
};
