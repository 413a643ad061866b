/*
 * Switches music and effects volume between 0 and 1 and keeps the two "off" markers in step. A
 * toggle sets the volume on its manager, refreshes the markers, plays the click and reports the
 * new state. The volumes live in the managers, not here, so Refresh reads them again each time.
 */
#include "shell/audio/AudioMusicToggles.h"

#include <string>

#include "platform/engine/scene/SceneObject.h"
#include "sdk/foundation/utilities/scene/GameUtilsLookup.h"
#include "shell/audio/AudioManager.h"
#include "shell/audio/MusicManager.h"
#include "shell/startup/AppManager.h"

namespace {

namespace GameUtils = Quorvin::SDK::Utilities::GameUtils;

// The markers are optional, so one that was not found is skipped.
void SetActive(const eng::Ref<eng::SceneObject>& object, bool active) {
    if (object) object->SetActive(active);
}

}  // namespace

void AudioMusicToggles::OnCreate() { Wire(); }

void AudioMusicToggles::Wire() {
    // The lookup runs once, even if it finds nothing; markers added later are not picked up.
    if (wired_) return;
    wired_ = true;
    MusicOff = GameUtils::DeepChild(Owner(), kMusicOff);
    SFXOff = GameUtils::DeepChild(Owner(), kSFXOff);
}

void AudioMusicToggles::OnToggleMusic() {
    MusicManager* music = MusicManager::Instance();
    if (!music) return;
    // Any level above the threshold goes to 0, the rest to 1: 0.7 becomes 0, and exactly 0.5
    // becomes 1.
    music->SetVolume(music->Volume() > kOnThreshold ? 0.0f : 1.0f);
    Refresh();
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayBtnClick();
    SendToggle("ToggleMusic", music->Volume() > kOnThreshold);
}

void AudioMusicToggles::OnToggleSFX() {
    AudioManager* audio = AudioManager::Instance();
    if (!audio) return;
    audio->SetVolume(audio->Volume() > kOnThreshold ? 0.0f : 1.0f);
    Refresh();
    // Comes after the volume change, so switching on is heard, while the click for switching off
    // plays at volume 0.
    audio->PlayBtnClick();
    SendToggle("ToggleSFX", audio->Volume() > kOnThreshold);
}

void AudioMusicToggles::Refresh() {
    Wire();  // a refresh may come before the carrier was first active
    if (MusicManager* music = MusicManager::Instance()) SetActive(MusicOff, !(music->Volume() > kOnThreshold));
    if (AudioManager* audio = AudioManager::Instance()) SetActive(SFXOff, !(audio->Volume() > kOnThreshold));
}

void AudioMusicToggles::SendToggle(const char* eventName, bool on) {
    AppManager::AnalyticsParams params;
    params.Add("state", std::string(on ? "on" : "off"));
    params.Add("screen", Owner()->Name());
    AppManager::AnalyticsEvent(eventName, params, false);
}
