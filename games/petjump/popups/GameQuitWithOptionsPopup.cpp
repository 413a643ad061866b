/*
 * Adds three setting toggles to the quit popup. Init, reached from the base class's OnCreate,
 * finds the markers and binds the buttons, and both forms of Show refresh the markers after the
 * base has opened the popup. The settings live in the audio, music and vibration managers; this
 * class keeps no copy and reads them again after each change.
 */
#include "games/petjump/popups/GameQuitWithOptionsPopup.h"

#include "platform/engine/scene/SceneObject.h"
#include "platform/ui/controls/Button.h"
#include "sdk/foundation/utilities/scene/GameUtilsLookup.h"
#include "shell/audio/AudioManager.h"
#include "shell/audio/MusicManager.h"
#include "shell/audio/VibrationManager.h"
#include "shell/startup/AppManager.h"

namespace GameUtils = Quorvin::SDK::Utilities::GameUtils;
using Quorvin::SDK::Analytics::AnalyticsParams;

namespace {

// Searches in two steps so that the marker is taken from below its own toggle. Returns null when
// either is absent, and Refresh then passes over that marker.
eng::SceneObject* Marker(eng::Transform* root, const char* toggle, const char* marker) {
    eng::Transform* t = GameUtils::DeepChild(root, toggle);
    eng::Transform* m = t ? GameUtils::DeepChild(t, marker) : nullptr;
    return m ? m->Owner() : nullptr;
}

}  // namespace

void GameQuitWithOptionsPopup::Init() {
    eng::Transform* root = GetTransform();
    vibrationSettingsButtonOff = Marker(root, "HapticToggle", "HapticOff");
    musicOff = Marker(root, "QuitMusicToggle", "MusicOff");
    soundOff = Marker(root, "SoundToggle", "SoundOff");
    eng::Ref<GameQuitWithOptionsPopup> self(this);
    // Binds one button to one member function; a button missing from the layout is skipped. The
    // handler captures self and fn by value because both outlive this call, while bind's own
    // references to locals do not.
    auto bind = [&](const char* name, void (GameQuitWithOptionsPopup::*fn)()) {
        if (auto* b = GameUtils::DeepChild<eng::Button>(root, name))
            b->onClick.Add([self, fn] {
                if (GameQuitWithOptionsPopup* p = self.Get()) (p->*fn)();
            });
    };
    bind("HapticToggle", &GameQuitWithOptionsPopup::UpdateVibrations);
    bind("QuitMusicToggle", &GameQuitWithOptionsPopup::ToggleMusic);
    bind("SoundToggle", &GameQuitWithOptionsPopup::ToggleSound);
}

void GameQuitWithOptionsPopup::Show(Action confirm, Action cancel) {
    GameQuitPopup::Show(std::move(confirm), std::move(cancel));
    // Settings may have changed while the popup was closed, so the markers are read anew at each
    // opening.
    Refresh();
}

void GameQuitWithOptionsPopup::Show() {
    GameQuitPopup::Show();
    Refresh();
}

// Without a music or audio manager the marker is hidden, as if the setting were on.
void GameQuitWithOptionsPopup::Refresh() {
    if (eng::SceneObject* m = musicOff.Get())
        m->SetActive(MusicManager::Instance() && MusicManager::Instance()->Volume() <= 0.5f);
    if (eng::SceneObject* m = soundOff.Get())
        m->SetActive(AudioManager::Instance() && AudioManager::Instance()->Volume() <= 0.5f);
    if (eng::SceneObject* m = vibrationSettingsButtonOff.Get()) m->SetActive(!VibrationManager::IsVibrationActive());
}

void GameQuitWithOptionsPopup::UpdateVibrations() {
    const bool on = !VibrationManager::IsVibrationActive();
    VibrationManager::SetVibrationActive(on);
    // Reads the setting back instead of using on, so the marker shows what the manager holds; the
    // event below reports the value asked for.
    if (eng::SceneObject* m = vibrationSettingsButtonOff.Get()) m->SetActive(!VibrationManager::IsVibrationActive());
    AnalyticsParams p;
    p.Set("Value", std::string(on ? "on" : "off"));
    p.Set("screen", Owner()->Name());
    AppManager::AnalyticsEvent("ToggleHaptic", p, false);
}

void GameQuitWithOptionsPopup::ToggleMusic() {
    // Switches between the two ends only: 0.3 counts as off and becomes 1, 0.8 counts as on and
    // becomes 0. An in-between volume is not restored.
    if (MusicManager* music = MusicManager::Instance()) music->SetVolume(music->Volume() <= 0.5f ? 1.0f : 0.0f);
    Refresh();
}

void GameQuitWithOptionsPopup::ToggleSound() {
    if (AudioManager* audio = AudioManager::Instance()) audio->SetVolume(audio->Volume() <= 0.5f ? 1.0f : 0.0f);
    Refresh();
}
