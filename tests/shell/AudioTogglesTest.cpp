/*
 * Checks the sound side of the shell: the music and effects toggles with their stored volumes,
 * markers and analytics, and the components that play a clip on a press, on show or on hide. Every
 * test calls ReadyRoot before it builds anything. Those that need sound then call AddManagers,
 * which fills the manager pointers that later checks read. MakeToggles builds the object under
 * test, and PlayingClips reads back what is heard from the audio manager's pool. Two tests leave
 * the managers out and expect the same components to do nothing.
 */
#include <string>
#include <variant>
#include <vector>

#include <gtest/gtest.h>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/scene/Lifetime.h"
#include "platform/engine/prefs/Preferences.h"
#include "platform/engine/resources/Resources.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/ui/controls/Button.h"
#include "shell/audio/AudioManager.h"
#include "shell/audio/AudioMusicToggles.h"
#include "shell/audio/ButtonSound.h"
#include "shell/audio/MusicManager.h"
#include "shell/audio/ObjectSound.h"
#include "shell/audio/PlaySoundOnEnable.h"
#include "tests/shell/ShellServicesFixture.h"

namespace shell_tests {
namespace {

using eng::Preferences;

class AudioTogglesTest : public ShellServicesFixture {
protected:
    /// The shipped audio and music managers, started.
    void AddManagers() {
        // ASSERT_ macros return from the enclosing function without a value, so this helper has to
        // be void and hands its results over through the fields.
        ASSERT_TRUE(eng::Instantiate("Managers/AudioManager"));
        ASSERT_TRUE(eng::Instantiate("Managers/MusicManager"));
        // One frame runs before the instances are read, so the new managers get their start.
        Step(1);
        audio = AudioManager::Instance();
        music = MusicManager::Instance();
        ASSERT_TRUE(audio && music);
        // Empties the pool, so that PlayingClips later lists only what the test itself set off.
        audio->StopAll();
    }

    /// A "QuitPopup" carrying the toggles with its two markers.
    AudioMusicToggles* MakeToggles() {
        // The object's name matters: the toggle events are expected to carry it as their "screen"
        // parameter.
        eng::SceneObject* object = eng::SceneObject::Create("QuitPopup");
        musicOff = eng::SceneObject::Create(AudioMusicToggles::kMusicOff, object->GetTransform());
        sfxOff = eng::SceneObject::Create(AudioMusicToggles::kSFXOff, object->GetTransform());
        return object->AddComponent<AudioMusicToggles>();
    }

    /// Names of the clips the pool plays now.
    std::vector<std::string> PlayingClips() const {
        std::vector<std::string> names;
        // The names come out in pool order, so an expectation with two clips also fixes which
        // source was taken first. Empty, idle and clipless sources are skipped.
        for (const auto& s : audio->sources())
            if (s && s->IsPlaying() && s->Clip()) names.push_back(s->Clip()->name);
        return names;
    }

    std::string Param(const std::string& event, const std::string& key) const {
        auto params = SdkParams(event);
        if (!params || !params->count(key)) return "<none>";
        return std::get<std::string>(params->at(key));
    }

    // Both stay null until AddManagers has run, so a test without managers must not call
    // PlayingClips.
    AudioManager* audio = nullptr;
    MusicManager* music = nullptr;
    eng::Ref<eng::SceneObject> musicOff;
    eng::Ref<eng::SceneObject> sfxOff;
};

TEST_F(AudioTogglesTest, MusicToggleFadesStoresShowsTheMarkerAndReports) {
    ReadyRoot();
    AddManagers();
    AudioMusicToggles* toggles = MakeToggles();
    toggles->Refresh();
    // A new marker object starts active, so finding it inactive here shows that Refresh hid it.
    EXPECT_FALSE(musicOff->ActiveSelf());

    toggles->OnToggleMusic();
    EXPECT_FLOAT_EQ(music->Volume(), 0.0f);
    // The fallback of -1 lies outside the volume range, so a key that was never written cannot
    // pass for a stored 0.
    EXPECT_FLOAT_EQ(Preferences::GetFloat(MusicManager::MUSIC_VOLUME_KEY, -1), 0.0f);
    EXPECT_TRUE(musicOff->ActiveSelf());
    EXPECT_FALSE(sfxOff->ActiveSelf());
    EXPECT_EQ(PlayingClips(), std::vector<std::string>{"BtnClick"}) << "the toggle clicks itself";
    EXPECT_EQ(Param("ToggleMusic", "state"), "off");
    EXPECT_EQ(Param("ToggleMusic", "screen"), "QuitPopup");
    EXPECT_EQ(EventCount("ACTR-ToggleMusic"), 0) << "no count event";
    // Volume() is the target and drops to 0 at once, while CurrentVolume() is what is heard and
    // moves only as frames pass. No frame has run since the toggle, so it is still above zero.
    EXPECT_GT(music->CurrentVolume(), 0.0f) << "the volume fades";
    Step(20, 0.02f);  // 0.4 s > 0.3 s
    EXPECT_FLOAT_EQ(music->CurrentVolume(), 0.0f);

    // The second call starts from a target of 0 and has to go back to full volume, store 1 and
    // hide the marker again.
    toggles->OnToggleMusic();
    EXPECT_FLOAT_EQ(Preferences::GetFloat(MusicManager::MUSIC_VOLUME_KEY, -1), 1.0f);
    EXPECT_FALSE(musicOff->ActiveSelf());
    EXPECT_EQ(Param("ToggleMusic", "state"), "on");
}

TEST_F(AudioTogglesTest, SoundToggleSilencesNewPlaysAndReports) {
    ReadyRoot();
    AddManagers();
    AudioMusicToggles* toggles = MakeToggles();
    toggles->OnToggleSFX();
    EXPECT_FLOAT_EQ(audio->Volume(), 0.0f);
    EXPECT_FLOAT_EQ(Preferences::GetFloat(AudioManager::SFX_VOLUME_KEY, -1), 0.0f);
    EXPECT_TRUE(sfxOff->ActiveSelf());
    EXPECT_FALSE(musicOff->ActiveSelf());
    EXPECT_EQ(Param("ToggleSFX", "state"), "off");
    EXPECT_EQ(Param("ToggleSFX", "screen"), "QuitPopup");
    eng::AudioSource* click = audio->Play("BtnClick", 0);
    // Muting does not refuse a play: a source is still handed out, only with volume 0.
    ASSERT_NE(click, nullptr);
    EXPECT_FLOAT_EQ(click->Volume(), 0.0f) << "a new play is silent";

    toggles->OnToggleSFX();
    EXPECT_FLOAT_EQ(audio->Volume(), 1.0f);
    EXPECT_FALSE(sfxOff->ActiveSelf());
    EXPECT_EQ(Param("ToggleSFX", "state"), "on");
}

TEST_F(AudioTogglesTest, MarkersShowWhileAVolumeIsNotAboveHalf) {
    struct Case {
        float music, sfx;
        bool musicOffShown, sfxOffShown;
    };
    // The rows sit on both sides of the limit. With music 0.5 and effects 0.51, only the music
    // marker shows, because exactly 0.5 still counts as off.
    const std::vector<Case> cases = {{1, 1, false, false}, {0.5f, 0.51f, true, false}, {0.51f, 0.5f, false, true},
                                     {0, 0, true, true}};
    ReadyRoot();
    AddManagers();
    AudioMusicToggles* toggles = MakeToggles();
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "music " << c.music << " sfx " << c.sfx);
        music->SetVolume(c.music);
        audio->SetVolume(c.sfx);
        // The markers are compared only after an explicit Refresh, so the test does not depend on
        // SetVolume updating them.
        toggles->Refresh();
        EXPECT_EQ(musicOff->ActiveSelf(), c.musicOffShown);
        EXPECT_EQ(sfxOff->ActiveSelf(), c.sfxOffShown);
    }
}

TEST_F(AudioTogglesTest, TogglesWithoutManagersDoNothing) {
    ReadyRoot();
    AudioMusicToggles* toggles = MakeToggles();
    toggles->OnToggleMusic();
    toggles->OnToggleSFX();
    toggles->Refresh();
    // Both markers were created active, so they stay active when Refresh finds no volume to judge
    // by.
    EXPECT_TRUE(musicOff->ActiveSelf() && sfxOff->ActiveSelf()) << "markers left as they are";
    EXPECT_EQ(EventCount("ToggleMusic") + EventCount("ToggleSFX"), 0);
}

TEST_F(AudioTogglesTest, SceneSoundsPlayOnClickShowAndHide) {
    ReadyRoot();
    AddManagers();
    eng::SceneObject* object = eng::SceneObject::Create("PlayButton");
    auto* button = object->AddComponent<eng::Button>();
    object->AddComponent<ButtonSound>();
    eng::SceneObject* other = eng::SceneObject::Create("CloseButton");
    auto* otherButton = other->AddComponent<eng::Button>();
    // This button names its own clip, while the first one keeps the default, which is heard as
    // "BtnClick".
    other->AddComponent<ButtonSound>()->sfx = "Swish";
    // The components get a frame to start before the buttons are pressed.
    Step(1);
    button->Press();
    otherButton->Press();
    EXPECT_EQ(PlayingClips(), (std::vector<std::string>{"BtnClick", "Swish"}));

    audio->StopAll();
    eng::SceneObject* panel = eng::SceneObject::Create("Panel");
    // The panel is inactive while its components are added, so they are enabled only after their
    // clip names are set. On an active object they would be enabled with the names still unset.
    panel->SetActive(false);
    auto* sound = panel->AddComponent<ObjectSound>();
    sound->OnEnableSFX = "ItemAppear";
    sound->OnDisableSFX = "Swish";
    panel->AddComponent<PlaySoundOnEnable>()->soundName = "Tadam";
    panel->SetActive(true);
    // The order follows the order in which the two components were added: ObjectSound first, then
    // PlaySoundOnEnable.
    EXPECT_EQ(PlayingClips(), (std::vector<std::string>{"ItemAppear", "Tadam"}));
    // Stops the two show sounds, so that only the hide sound can be in the next list.
    audio->StopAll();
    panel->SetActive(false);
    EXPECT_EQ(PlayingClips(), std::vector<std::string>{"Swish"});

    audio->StopAll();
    eng::SceneObject* quiet = eng::SceneObject::Create("Quiet");
    quiet->SetActive(false);
    quiet->AddComponent<ObjectSound>();
    quiet->SetActive(true);
    quiet->SetActive(false);
    EXPECT_TRUE(PlayingClips().empty()) << "unset names play nothing";
}

TEST_F(AudioTogglesTest, SceneSoundsWithoutAnAudioManagerStaySilent) {
    ReadyRoot();
    eng::SceneObject* object = eng::SceneObject::Create("PlayButton");
    auto* button = object->AddComponent<eng::Button>();
    object->AddComponent<ButtonSound>();
    object->AddComponent<ObjectSound>()->OnDisableSFX = "Swish";
    object->AddComponent<PlaySoundOnEnable>()->soundName = "Tadam";
    Step(1);
    // The press must still report success without an audio manager. Hiding and destroying the
    // object below have no expectation of their own and only need to run through.
    EXPECT_TRUE(button->Press());
    object->SetActive(false);
    eng::Destroy(object);
    Step(1);
}

}  // namespace
}  // namespace shell_tests
