/*
 * Tests the effects manager, which plays named clips on a fixed pool of 32 sources and applies
 * volume, pitch, limits, alternatives, groups and delays on the way. Make builds a manager from
 * small clip descriptions and runs one frame; a test then calls Play and moves time on with Step
 * to see sounds end or delayed ones start. Clips last one second by default and a frame lasts
 * 0.125 s, so eight frames play a clip to its end. The stored volume is shared through the
 * preferences, so it must be set before Make.
 */
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "shell/audio/AudioManager.h"
#include "shell/audio/AudioManagerGroup.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/prefs/Preferences.h"
#include "platform/engine/random/Random.h"
#include "platform/engine/resources/Resources.h"
#include "support/EngineFixture.h"

using eng::AudioSource;
using eng::LogLevel;

namespace {

constexpr float kDt = 0.125f;

// Describes one group; Make turns it into a child object of the manager that carries an
// AudioManagerGroup.
struct GroupSpec {
    std::string id;
    bool unique = false;
    std::vector<std::shared_ptr<ManagedAudioClip>> clips;
};

class AudioManagerTest : public testing_support::EngineFixture {
protected:
    /// A silent clip of that length (1000 frames a second).
    static std::shared_ptr<eng::AudioClip> Sound(const std::string& name, float seconds = 1) {
        return eng::AudioClip::Create(name, static_cast<int>(seconds * 1000), 1, 1000);
    }
    // A limit of -1 means no limit and 0 means that the clip is never played. A non-empty
    // optionFor names the main clip for which this one is an alternative.
    static std::shared_ptr<ManagedAudioClip> Clip(const std::string& name, int limit = -1, const std::string& optionFor = "",
                                                  float seconds = 1) {
        auto c = std::make_shared<ManagedAudioClip>();
        c->name = name;
        c->clip = Sound(name, seconds);
        c->limit = limit;
        c->optionFor = optionFor;
        return c;
    }
    /// Builds a manager (and its groups as children) as a template would, then starts it with
    /// one frame unless told not to.
    AudioManager* Make(std::vector<std::shared_ptr<ManagedAudioClip>> clips, std::vector<GroupSpec> groups = {},
                       bool start = true) {
        eng::Template t;
        AudioManager* made = nullptr;
        // The clips and groups are assigned after AddComponent, so the manager must build its
        // catalogue after this callback has returned, when the group children are in place too.
        // The callback captures locals by reference, so the template must not outlive this call.
        t.build = [&](eng::Transform* parent) {
            auto* object = eng::SceneObject::Create("AudioManager", parent);
            made = object->AddComponent<AudioManager>();
            made->clips = clips;
            for (const GroupSpec& g : groups) {
                auto* child = eng::SceneObject::Create("Group" + g.id, object->GetTransform());
                auto* group = child->AddComponent<AudioManagerGroup>();
                group->id = g.id;
                group->unique = g.unique;
                group->clips = g.clips;
            }
            return object;
        };
        eng::Instantiate(t);
        // Without this frame the caller gets a manager that has not been stepped yet, which the
        // test of a second manager needs because that manager is gone one frame later.
        if (start) Step(1, kDt);
        return made;
    }
    /// Sources of the pool that play.
    static int Playing(const AudioManager& m) {
        int n = 0;
        // The reference is tested first, so an entry whose source no longer exists is skipped.
        for (const auto& r : m.sources())
            if (r && r->IsPlaying()) ++n;
        return n;
    }
};

TEST_F(AudioManagerTest, FirstStepsPlayANamedSoundOnThePool) {
    AudioManager* m = Make({Clip("BtnClick")});
    ASSERT_EQ(AudioManager::Instance(), m);
    ASSERT_TRUE(m->IsReady());
    EXPECT_EQ(m->sources().size(), 32u);
    EXPECT_EQ(m->Owner()->GetComponents<AudioSource>().size(), 32u);

    AudioSource* s = m->Play("BtnClick", 0);
    ASSERT_NE(s, nullptr);
    // The search for a free source begins at the front of the pool, so with nothing playing the
    // first one is taken.
    EXPECT_EQ(s, m->sources()[0].Get());
    EXPECT_TRUE(m->IsSoundPlaying("BtnClick"));
    EXPECT_TRUE(m->isPlaying());
    // Eight frames of 0.125 s make exactly the one second of the clip.
    Step(8, kDt);
    EXPECT_FALSE(m->isPlaying());
}

TEST_F(AudioManagerTest, AnAudioSourceAlreadyOnTheObjectLeadsThePool) {
    eng::Template t;
    AudioSource* own = nullptr;
    t.build = [&](eng::Transform* parent) {
        auto* object = eng::SceneObject::Create("AudioManager", parent);
        own = object->AddComponent<AudioSource>();
        object->AddComponent<AudioManager>()->clips = {Clip("A")};
        return object;
    };
    eng::Instantiate(t);
    AudioManager* m = AudioManager::Instance();
    ASSERT_NE(m, nullptr);
    // The existing source counts towards the 32, so 31 are added, and it takes index 0, which
    // makes it the first to be used.
    EXPECT_EQ(m->sources().size(), 32u);
    EXPECT_EQ(m->sources()[0].Get(), own);
}

TEST_F(AudioManagerTest, VolumeAndPitchAreTheProductOfTheFactorsClamped) {
    struct Row {
        const char* name;
        float clipVolume, clipPitch, volume, pitch, managerVolume;
        float wantVolume, wantPitch;
    };
    // Volume is clip * play * manager, held to at most 1; pitch is clip * play, held between 0.2
    // and 4, and the manager's volume has no part in it. In the second row 0.5 * 0.5 * 0.8 = 0.2
    // and 2 * 1.5 = 3; in the fourth 0.5 * 0.1 = 0.05 is raised to 0.2.
    const Row rows[] = {
        {"plain", 1, 1, 1, 1, 1, 1, 1},
        {"factors multiply", 0.5f, 2, 0.5f, 1.5f, 0.8f, 0.2f, 3},
        {"volume clamped to 1", 0.9f, 1, 4, 1, 1, 1, 1},
        {"pitch clamped low", 1, 0.5f, 1, 0.1f, 1, 1, 0.2f},
        {"pitch clamped high", 1, 3, 1, 3, 1, 1, 4},
        {"effects volume 0 silences", 1, 1, 1, 1, 0, 0, 1},
    };
    AudioManager* m = Make({Clip("S")});
    // This is the manager's own clip object, so the changes made to it in the loop are seen by the
    // next Play.
    auto clip = m->GetAllClips()[0];
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        clip->volume = r.clipVolume;
        clip->pitch = r.clipPitch;
        m->SetVolume(r.managerVolume);
        AudioSource* s = m->Play("S", r.volume, r.pitch, 0);
        ASSERT_NE(s, nullptr);
        EXPECT_FLOAT_EQ(s->Volume(), r.wantVolume);
        EXPECT_FLOAT_EQ(s->Pitch(), r.wantPitch);
        EXPECT_FALSE(s->Loop());
        m->StopAll();
    }
}

TEST_F(AudioManagerTest, PlayLoopLoopsAndTheNextPlayOfThatSourceDoesNot) {
    AudioManager* m = Make({Clip("Motor"), Clip("Tick")});
    AudioSource* loop = m->PlayLoop("Motor");
    ASSERT_NE(loop, nullptr);
    EXPECT_TRUE(loop->Loop());
    // Twenty frames are 2.5 s, well past the one second of the clip, so only a looping sound can
    // still be playing.
    Step(20, kDt);
    EXPECT_TRUE(m->IsSoundPlaying("Motor"));
    loop->Stop();
    AudioSource* next = m->Play("Tick", 0);
    // The stopped source is the first free one and is used again. Its loop flag has to be reset by
    // Play, or the tick would repeat without end.
    EXPECT_EQ(next, loop);
    EXPECT_FALSE(next->Loop());
}

TEST_F(AudioManagerTest, WithEveryPooledSourceBusyAPlayIsRefusedWithAWarning) {
    AudioManager* m = Make({Clip("Busy")});
    for (int i = 0; i < AudioManager::MAX_AUDIO_SOURCES; ++i) ASSERT_NE(m->Play("Busy", 0), nullptr) << i;
    EXPECT_EQ(m->Play("Busy", 0), nullptr);
    EXPECT_TRUE(eng::Log::Contains(LogLevel::Warning, "No available sources to play audio clip: Busy"));
    // Nine frames are 1.125 s, so the sounds have ended and their sources can be used again
    // without any explicit release.
    Step(9, kDt);
    EXPECT_NE(m->Play("Busy", 0), nullptr);
}

TEST_F(AudioManagerTest, PerClipLimitsAndPlayLimit) {
    // The limit counts how many copies of a clip sound at the same moment, so "One" can be played
    // again once its first copy has ended.
    AudioManager* m = Make({Clip("Never", 0), Clip("One", 1), Clip("Free")});
    EXPECT_EQ(m->Play("Never", 0), nullptr);
    EXPECT_FALSE(m->IsSoundPlaying("Never"));

    EXPECT_NE(m->Play("One", 0), nullptr);
    EXPECT_EQ(m->Play("One", 0), nullptr);
    Step(9, kDt);
    EXPECT_NE(m->Play("One", 0), nullptr);

    EXPECT_NE(m->PlayLimit("Free", 1), nullptr);  // none sounds
    EXPECT_NE(m->PlayLimit("Free", 1), nullptr);  // one sounds: not above the limit
    EXPECT_EQ(m->PlayLimit("Free", 1), nullptr);  // two sound
    // One copy of "One" and two of "Free" are sounding; the refused plays took no source.
    EXPECT_EQ(Playing(*m), 3);
}

TEST_F(AudioManagerTest, AlternativesAreDrawnEvenlyAndShareTheLimitOfTheirMain) {
    AudioManager* m = Make({Clip("Punch", 2), Clip("Punch2", -1, "Punch"), Clip("Punch3", -1, "Punch"), Clip("Other")});
    const auto& all = m->GetAllClips();
    // The main clip is the first of its own options, so a play of its name may also draw the main
    // clip itself. Alternatives have no options of their own.
    ASSERT_EQ(all[0]->options.size(), 3u);
    EXPECT_EQ(all[0]->options[0], all[0].get());
    EXPECT_FALSE(all[1]->HasOptions());

    // A fixed seed makes the draws repeatable, so the counts below cannot vary from run to run.
    eng::Random::InitState(7);
    std::map<std::string, int> drawn;
    for (int i = 0; i < 600; ++i) {
        AudioSource* s = m->Play("Punch", 0);
        ASSERT_NE(s, nullptr);
        ++drawn[s->Clip()->name];
        // The limit of 2 would otherwise refuse the third draw.
        m->StopAll();
    }
    ASSERT_EQ(drawn.size(), 3u);
    // 600 draws over three sounds give 200 each on average, with a standard deviation of about
    // 11.5, so a margin of 45 is wide for an even draw but still catches a biased one.
    for (const auto& [name, count] : drawn) EXPECT_NEAR(count, 200, 45) << name;

    EXPECT_NE(m->Play("Punch", 0), nullptr);
    EXPECT_NE(m->Play("Punch", 0), nullptr);
    EXPECT_EQ(m->Play("Punch", 0), nullptr);  // two of the three sounds play
    EXPECT_TRUE(m->IsSoundPlaying("Punch"));
    EXPECT_NE(m->Play("Punch2", 0), nullptr);  // an alternative played by its own name has no limit
}

TEST_F(AudioManagerTest, UniqueGroupsSilenceTheirClipsBeforeAPlay) {
    AudioManager* m = Make({Clip("Solo")}, {{"Hits", true, {Clip("HitA"), Clip("HitB")}},
                                           {"Layers", false, {Clip("LayerA"), Clip("LayerB")}}});
    // The manager's own clip comes first and the group clips follow in group order, which puts
    // HitA at index 1.
    ASSERT_EQ(m->GetAllClips().size(), 5u);
    EXPECT_EQ(m->GetAllClips()[1]->GroupId(), "Hits");

    AudioSource* a = m->Play("HitA", 0);
    ASSERT_NE(a, nullptr);
    m->Play("HitA", 0);  // the same clip is silenced too
    EXPECT_EQ(Playing(*m), 1);
    m->Play("HitB", 0);
    EXPECT_FALSE(m->IsSoundPlaying("HitA"));
    EXPECT_TRUE(m->IsSoundPlaying("HitB"));

    m->Play("LayerA", 0);
    m->Play("LayerB", 0);
    EXPECT_TRUE(m->IsSoundPlaying("LayerA"));
    // With true the call stops a group only if it is unique, so the layers go on sounding; with
    // false it stops the group in either case. An unknown group id changes nothing.
    m->StopGroup("Layers", true);
    EXPECT_TRUE(m->IsSoundPlaying("LayerA"));
    m->StopGroup("Layers", false);
    EXPECT_FALSE(m->IsSoundPlaying("LayerA"));
    EXPECT_FALSE(m->IsSoundPlaying("LayerB"));
    m->StopGroup("NoSuchGroup", false);
    EXPECT_TRUE(m->IsSoundPlaying("HitB"));
}

TEST_F(AudioManagerTest, DelayedPlaysWaitTheirDelayAndAreDroppedByStops) {
    AudioManager* m = Make({Clip("Later")}, {{"G", false, {Clip("InGroup")}}});
    // A queued play returns null, just as a refused one does, so the return value alone does not
    // tell the two apart.
    EXPECT_EQ(m->Play("Later", 0.5f), nullptr);
    ASSERT_EQ(m->delayedClips().size(), 1u);
    // Three frames are 0.375 s, still short of the 0.5 s delay; the fourth reaches it exactly,
    // plays the clip and removes the entry.
    Step(3, kDt);
    EXPECT_FALSE(m->IsSoundPlaying("Later"));
    Step(1, kDt);
    EXPECT_TRUE(m->IsSoundPlaying("Later"));
    EXPECT_TRUE(m->delayedClips().empty());

    m->Play("Later", 0.5f);
    m->StopAll();
    EXPECT_TRUE(m->delayedClips().empty());

    m->Play("InGroup", 0.5f);
    m->Play("Later", 0.5f);
    // Stopping a group also drops its waiting plays, while entries outside the group stay queued.
    m->StopGroup("G", false);
    ASSERT_EQ(m->delayedClips().size(), 1u);
    EXPECT_EQ(m->delayedClips()[0].id, "Later");

    m->Play("Nope", 0.5f);  // an unknown name is refused at once, not queued
    EXPECT_EQ(m->delayedClips().size(), 1u);
}

// A due delayed play of a unique group stops its group, which removes waiting entries: the
// entry must leave the list before it plays, so no other waiting play is lost or shifted.
TEST_F(AudioManagerTest, DueDelayedPlayOfAUniqueGroupKeepsTheOtherWaitingPlays) {
    AudioManager* m = Make({Clip("X"), Clip("Y")}, {{"U", true, {Clip("A"), Clip("B")}}});
    m->Play("X", 5.f);
    // A lies between two entries that wait 5 s and is due within the first frame, since 0.1 is
    // less than 0.125. Removing it must leave X and Y in their order.
    m->Play("A", 0.1f);
    m->Play("Y", 5.f);
    Step(1, kDt);
    EXPECT_TRUE(m->IsSoundPlaying("A"));
    ASSERT_EQ(m->delayedClips().size(), 2u);
    EXPECT_EQ(m->delayedClips()[0].id, "X");
    EXPECT_EQ(m->delayedClips()[1].id, "Y");
    EXPECT_FALSE(eng::Log::Contains(LogLevel::Error, "exception"));

    m->StopAll();
    m->Play("X", 5.f);
    m->Play("A", 0.1f);  // last entry due first: its group stop removes it while it plays
    Step(1, kDt);
    EXPECT_TRUE(m->IsSoundPlaying("A"));
    ASSERT_EQ(m->delayedClips().size(), 1u);
    EXPECT_EQ(m->delayedClips()[0].id, "X");

    m->StopAll();
    m->Play("A", 0.1f);
    m->Play("B", 0.1f);  // walked last to first: B plays and its group stop drops A
    Step(1, kDt);
    EXPECT_TRUE(m->IsSoundPlaying("B"));
    EXPECT_FALSE(m->IsSoundPlaying("A"));
    EXPECT_TRUE(m->delayedClips().empty());
    EXPECT_FALSE(eng::Log::Contains(LogLevel::Error, "exception"));
}

TEST_F(AudioManagerTest, TheEffectsVolumePersistsAndDrivesTheMixers) {
    // Stored before Make, because the manager takes its volume from the preferences when it starts
    // and passes it on to the pooled sources before anything is played.
    eng::Preferences::SetFloat(AudioManager::SFX_VOLUME_KEY, 0.25f);
    AudioManager* m = Make({Clip("S")});
    EXPECT_FLOAT_EQ(m->Volume(), 0.25f);
    for (const auto& r : m->sources()) EXPECT_FLOAT_EQ(r->Volume(), 0.25f);

    auto mixer = eng::AudioMixer::Create("Mixer");
    mixer->AddGroup("Master");
    ASSERT_TRUE(mixer->ExposeVolume("masterVol", "Master"));
    m->mixers.push_back(mixer);
    struct Row {
        float volume;
        float db;
    };
    // The level is linear in the volume, -80 + 80 * v, with v held between 0 and 1: 0.5 gives -40,
    // -1 gives -80 and 2 gives 0. The preference keeps the number as passed in, so -1 and 2 are
    // stored unchanged.
    for (const Row& r : {Row{0, -80}, Row{1, 0}, Row{0.5f, -40}, Row{-1, -80}, Row{2, 0}}) {
        SCOPED_TRACE(r.volume);
        m->SetVolume(r.volume);
        // Starts at a value that no row expects, so a call that left it untouched would be
        // noticed. The default of 9 below does the same for the preference.
        float db = 1;
        ASSERT_TRUE(mixer->GetFloat("masterVol", db));
        EXPECT_FLOAT_EQ(db, r.db);
        EXPECT_FLOAT_EQ(eng::Preferences::GetFloat(AudioManager::SFX_VOLUME_KEY, 9), r.volume);
    }
}

TEST_F(AudioManagerTest, WithoutAStoredVolumeTheEditorVolumeStays) {
    AudioManager* m = Make({Clip("S")});
    EXPECT_FLOAT_EQ(m->Volume(), 1.f);
    // The fallback of 9 is not returned, so the manager has written its volume even though none
    // was stored before.
    EXPECT_FLOAT_EQ(eng::Preferences::GetFloat(AudioManager::SFX_VOLUME_KEY, 9), 1.f);
}

TEST_F(AudioManagerTest, BadNamesAreLoggedAndRefusedWithoutFailing) {
    AudioManager* m = Make({Clip("Known")});
    EXPECT_EQ(m->Play("Nope", 0), nullptr);
    EXPECT_TRUE(eng::Log::Contains(LogLevel::Warning, "Missing audio clip name: Nope"));
    eng::Log::ClearCapture();
    // Asking about an unknown name is logged as well, not just answered with false.
    EXPECT_FALSE(m->IsSoundPlaying("Nope2"));
    EXPECT_TRUE(eng::Log::Contains(LogLevel::Warning, "Missing audio clip name: Nope2"));
    EXPECT_EQ(m->PlayLimit("Nope3", 3), nullptr);
    EXPECT_TRUE(eng::Log::Contains(LogLevel::Warning, "Missing audio clip name: Nope3"));
    EXPECT_FALSE(m->SoundExists("Nope"));
    EXPECT_TRUE(m->SoundExists("Known"));
}

TEST_F(AudioManagerTest, CatalogueSlipsAreLoggedAndTheManagerStaysUsable) {
    auto first = Clip("Twin");
    auto second = Clip("Twin");
    auto unloaded = std::make_shared<ManagedAudioClip>();
    unloaded->name = "Silent";
    // The manager's own clips are entered before those of its groups, so of the two twins the
    // first keeps the name and the one in the group cannot be reached by it.
    AudioManager* m = Make({first, Clip("Orphan", -1, "Nobody"), unloaded}, {{"G", true, {second}}});
    EXPECT_TRUE(m->IsReady());
    EXPECT_TRUE(eng::Log::Contains(LogLevel::Error, "Duplicate clip name: Twin"));
    EXPECT_TRUE(eng::Log::Contains(LogLevel::Error, "Can't locate option for of clip Orphan (Nobody)"));

    AudioSource* s = m->Play("Twin", 0);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->Clip(), first->clip);
    // An alternative whose main clip does not exist stays playable under its own name.
    EXPECT_NE(m->Play("Orphan", 0), nullptr);
    // A catalogue entry without a loaded clip is known by name, so the warning differs from the
    // one for a missing name.
    EXPECT_EQ(m->Play("Silent", 0), nullptr);
    EXPECT_TRUE(eng::Log::Contains(LogLevel::Warning, "Sfx not ready: Silent"));
}

TEST_F(AudioManagerTest, PlayingBeforeTheCatalogueIsBuiltThrows) {
    auto* object = eng::SceneObject::Create("Holder");
    // Switched off before the component is added, so the catalogue is not built. Play then throws,
    // whereas a ready manager answers an unknown name with null and a warning.
    object->SetActive(false);
    auto* m = object->AddComponent<AudioManager>();  // OnCreate waits for activation
    EXPECT_FALSE(m->IsReady());
    EXPECT_THROW(m->Play("Any", 0), std::invalid_argument);
}

TEST_F(AudioManagerTest, ASecondManagerDestroysItselfAndTheFirstStays) {
    AudioManager* first = Make({Clip("S")});
    // Held by a checked reference rather than a raw pointer, because the frame below destroys the
    // object; only the reference can be asked afterwards whether it still exists.
    eng::Ref<AudioManager> second = Make({Clip("T")}, {}, false);
    EXPECT_TRUE(eng::Log::Contains(LogLevel::Error, "Duplicate AudioManager Objects"));
    Step(1, kDt);
    EXPECT_FALSE(second.IsValid());
    EXPECT_EQ(AudioManager::Instance(), first);
    // The clips of the rejected manager are not merged into the first one.
    EXPECT_FALSE(first->SoundExists("T"));
}

}  // namespace
