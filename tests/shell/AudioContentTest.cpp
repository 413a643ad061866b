/*
 * Checks the sound, music and particle content that the game ships against the names its code
 * uses, and checks that the catalogue reader copes with bad input. The managers are instantiated
 * from their templates, and names are then looked up, played and stepped through frames as in the
 * game. The catalogue is also parsed directly from JSON, which shows the logged messages and the
 * built clips without a manager. The name lists at the top drive the loops, so a name added to the
 * game is covered once it is added there.
 */
#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "shell/audio/AudioManager.h"
#include "shell/audio/MusicManager.h"
#include "shell/audio/VFXElement.h"
#include "shell/audio/VFXManager.h"
#include "content/templates/audio/EffectTemplates.h"
#include "content/templates/audio/SoundCatalogue.h"
#include "content/templates/audio/ToneSynth.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/resources/Resources.h"
#include "platform/render/renderers/ParticleSystem.h"
#include "support/EngineFixture.h"

using eng::LogLevel;

namespace {

// Every effect name the game's code plays, and the music tracks it switches to.
const std::vector<std::string> kEffectNames = {
    "BtnClick",   "ElemSelect",         "AgeChange",          "Cashier",         "CoinTick",
    "CoinReceive", "CoinFlyOne",        "ProgressTick",       "ProgressBarElement", "FinishGems",
    "LevelUp",    "Tadam",              "Giggle",             "TarvelPunch",     "ItemAppear",
    "Swish",      "PetJump",            "PetKiss",            "PetFall",         "PetHitFall",
    "PetHitObstacle", "PetHitBee",      "BeeFly",             "CanonShoot",      "ThinningBar",
    "ShakingBar", "CanonGameLaunch",    "CanonGameSpeedBoost", "CanonGameHitGround1", "PlaneIdle",
    "PlaneOn",    "PlaneOn_NoFuel"};
const std::vector<std::string> kMusicTracks = {"MainMerge", "BonusLevel", "PuffersLoop", "CanonGame"};
// Effect ids shown by path, and the effects placed in scenes.
const std::vector<std::string> kEffectIds = {"NewHighScore", "CrashSparks", "CrashDust", "CrashStars",
                                             "JumpVFX",      "HitVFX",      "HeartsVFX", "UnlockVFX",
                                             "LaunchEffect", "CrashEffect"};

using AudioContentTest = testing_support::EngineFixture;

TEST_F(AudioContentTest, TheCatalogueHoldsEveryEffectTheGamePlays) {
    ASSERT_TRUE(eng::Instantiate("Managers/AudioManager"));
    AudioManager* m = AudioManager::Instance();
    ASSERT_NE(m, nullptr);
    ASSERT_TRUE(m->IsReady());
    // One frame lets the manager start before anything is asked of it.
    Step();
    for (const std::string& name : kEffectNames) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(m->SoundExists(name));
        EXPECT_TRUE(eng::Resources::Load<eng::AudioClip>("Audio/SFX/" + name));
        // No frame passes inside this loop, so sounds started for earlier names would still be
        // playing. Stopping them frees their sources and keeps a full pool or a clip limit from
        // refusing a later name.
        m->StopAll();
        // Delay 0 starts the sound at once and returns its source; a delayed play would return
        // null.
        eng::AudioSource* s = m->Play(name, 0);
        ASSERT_NE(s, nullptr);
        EXPECT_GT(s->Clip()->Length(), 0.02f);
        EXPECT_LT(s->Clip()->Length(), 1.5f);
    }
    EXPECT_FALSE(eng::Log::Contains(LogLevel::Warning, "Missing audio clip name"));
    EXPECT_FALSE(eng::Log::Contains(LogLevel::Error, "Duplicate clip name"));
    EXPECT_FALSE(eng::Log::Contains(LogLevel::Error, "Can't locate option"));
}

TEST_F(AudioContentTest, TheShippedCatalogueReadsCleanAndEveryEffectSoundsDifferent) {
    auto text = eng::Resources::Load<eng::TextAsset>("Audio/sounds");
    ASSERT_TRUE(text);
    // Cleared after the text is loaded, so anything captured below was logged while parsing.
    eng::Log::ClearCapture();
    const auto catalogue = content::SoundCatalogue::FromJson(text->Json());
    // The streamed message is evaluated only when the check fails, that is when the capture is not
    // empty, so calling front() here is valid.
    EXPECT_TRUE(eng::Log::Captured().empty()) << eng::Log::Captured().front().message;
    EXPECT_EQ(catalogue.startWithClip, "MainMerge");
    std::set<std::vector<float>> seen;
    size_t count = 0;
    // The assertion inside the lambda leaves the lambda, not the test: a missing clip is reported,
    // is not counted, and the remaining effects are still checked.
    auto check = [&](const content::SoundCatalogue::Effect& e) {
        ASSERT_TRUE(e.clip) << e.name;
        float peak = 0;
        // The largest absolute sample must lie above 0.05, so that the effect can be heard, and at
        // most at 0.9, with a small allowance for float rounding.
        for (float s : e.clip->Data()) peak = std::max(peak, std::abs(s));
        EXPECT_GT(peak, 0.05f) << e.name;
        EXPECT_LE(peak, 0.9f + 1e-6f) << e.name;
        // The whole sample data is the key of the set, so the insertion fails if two effects hold
        // exactly the same samples. Clips that differ in a single sample pass.
        EXPECT_TRUE(seen.insert(e.clip->Data()).second) << e.name << " sounds like another effect";
        ++count;
    };
    for (const auto& e : catalogue.effects) check(e);
    // Effects inside groups share the same set and the same count, so a copy is found across group
    // borders as well.
    for (const auto& g : catalogue.groups)
        for (const auto& e : g.clips) check(e);
    EXPECT_GE(count, kEffectNames.size());
}

TEST_F(AudioContentTest, TheMusicManagerHoldsEveryTrackAndStartsTheBoardMusic) {
    ASSERT_TRUE(eng::Instantiate("Managers/MusicManager"));
    MusicManager* m = MusicManager::Instance();
    ASSERT_NE(m, nullptr);
    for (const std::string& id : kMusicTracks) {
        SCOPED_TRACE(id);
        Track* t = m->FindTrack(id);
        ASSERT_NE(t, nullptr);
        ASSERT_TRUE(t->clip);
        EXPECT_GT(t->clip->Length(), 4.f);
        EXPECT_TRUE(eng::Resources::Load<eng::AudioClip>("Audio/Music/" + id));
    }
    // The start track is chosen by the catalogue's startWithClip and is current after the first
    // frame.
    Step();
    EXPECT_EQ(m->TrackId(), "MainMerge");
    m->FadeTo("CanonGame", 0, 0.5f, false);
    // The frames give the change time to finish: the old track's source must have stopped, not
    // just lost its place as the current track.
    Step(40);
    EXPECT_EQ(m->TrackId(), "CanonGame");
    EXPECT_FALSE(m->FindTrack("MainMerge")->audioSource->IsPlaying());
}

TEST_F(AudioContentTest, EveryEffectTemplatePlaysAndEnds) {
    eng::Log::ClearCapture();
    // Registering returns the ids it made available, and it has to do so without logging anything.
    // The captured log was cleared just before for that reason.
    const std::vector<std::string> ids = content::RegisterEffectTemplates();
    EXPECT_TRUE(eng::Log::Captured().empty());
    for (const std::string& id : kEffectIds) EXPECT_NE(std::find(ids.begin(), ids.end(), id), ids.end()) << id;
    ASSERT_TRUE(eng::Instantiate("Managers/VFXManager"));
    VFXManager* m = VFXManager::Instance();
    ASSERT_NE(m, nullptr);
    std::vector<eng::Ref<VFXElement>> shown;
    // The assertions in this loop end the test on a failed effect, so shown and kEffectIds keep
    // the same length and order, which the index loop at the end depends on.
    for (const std::string& id : kEffectIds) {
        SCOPED_TRACE(id);
        eng::Ref<VFXElement> e = m->Show(id, {0, 0, 0});
        ASSERT_TRUE(e);
        EXPECT_FALSE(e->particleSystems().empty());
        for (const auto& ps : e->particleSystems()) EXPECT_TRUE(ps->IsPlaying());
        shown.push_back(e);
    }
    EXPECT_FALSE(eng::Log::Contains(LogLevel::Error, "VFX"));
    // An effect that has run out deactivates its owner object. The references kept in shown let
    // the test look at the same elements after these frames; a looping particle system would keep
    // its owner active and be reported here.
    Step(180);
    for (size_t i = 0; i < shown.size(); ++i)
        EXPECT_FALSE(shown[i]->Owner()->ActiveSelf()) << kEffectIds[i] << " never ends";
}

TEST_F(AudioContentTest, AMalformedCatalogueIsLoggedAndSkippedEntryByEntry) {
    // Each entry breaks one rule. A missing name or a value of the wrong type drops the whole
    // effect, while a bad pitch, an unknown wave or an empty note list keeps it. In the music
    // list, a bpm of 0 and a bare number are dropped.
    const auto json = nlohmann::json::parse(R"({
      "effects": {"sampleRate": 8000, "clips": [
        {"volume": 1},
        {"name": "Good", "notes": [{"note": "A4", "len": 0.1}]},
        {"name": "BadPitch", "notes": [{"note": "H9", "len": 0.1}, {"note": "C5", "len": 0.1}]},
        {"name": "NoSound", "notes": []},
        {"name": "WrongType", "volume": "loud"},
        {"name": "BadWave", "notes": [{"note": "C5", "wave": "wobble"}]}
      ]},
      "groups": [{"unique": true}, {"id": "G", "clips": [{"name": "InGroup", "notes": [{"freq": 300}]}]}],
      "music": {"tracks": [{"id": "Loop", "bpm": 0}, {"id": "Song", "bpm": 120, "voices": [{"notes": "C4 . X9 E4:x G4:2"}]}, 7]}
    })");
    const auto catalogue = content::SoundCatalogue::FromJson(json);
    std::vector<std::string> names;
    for (const auto& e : catalogue.effects) names.push_back(e.name);
    EXPECT_EQ(names, (std::vector<std::string>{"Good", "BadPitch", "NoSound", "BadWave"}));
    EXPECT_TRUE(catalogue.effects[0].clip);
    EXPECT_TRUE(catalogue.effects[1].clip);  // the valid note still sounds
    // An effect without notes stays in the list under its name but has no clip, so users of the
    // catalogue must test the clip before playing it.
    EXPECT_FALSE(catalogue.effects[2].clip);
    // The group without an id is dropped, which leaves the one that has a clip.
    ASSERT_EQ(catalogue.groups.size(), 1u);
    EXPECT_EQ(catalogue.groups[0].clips.size(), 1u);
    ASSERT_EQ(catalogue.tracks.size(), 1u);
    EXPECT_EQ(catalogue.tracks[0].id, "Song");
    ASSERT_TRUE(catalogue.tracks[0].clip);
    // At 120 beats a minute a step lasts 60 / 120 = 0.5 s. C4, the rest, X9 and E4:x take one step
    // each and G4:2 takes two, so 6 steps make 3 s. Bad tokens keep their step, so the notes after
    // them stay in time.
    EXPECT_NEAR(catalogue.tracks[0].clip->Length(), 3.f, 0.01f);  // 6 steps of 0.5 s, bad tokens included
    EXPECT_TRUE(eng::Log::Contains(LogLevel::Error, "an effect without a name is skipped"));
    EXPECT_TRUE(eng::Log::Contains(LogLevel::Error, "bad pitch 'X9'"));
    EXPECT_TRUE(eng::Log::Contains(LogLevel::Error, "a malformed effect is skipped"));

    // A top level that is no object, or sections of the wrong type, must not throw either.
    EXPECT_NO_THROW(content::SoundCatalogue::FromJson(nlohmann::json::array()));
    EXPECT_NO_THROW(content::SoundCatalogue::FromJson(nlohmann::json::parse(R"({"effects": 3, "music": []})")));
}

TEST_F(AudioContentTest, PitchNames) {
    struct Row {
        const char* text;
        bool ok;
        float hz;
    };
    // Pitches are in equal temperament around A4 = 440 Hz: C4 lies nine semitones below, so 440 *
    // 2^(-9/12) = 261.6256. The refused names show the accepted form: an upper-case letter from A
    // to G, an optional sharp or flat, and an octave of one digit.
    const Row rows[] = {{"A4", true, 440.f},   {"C4", true, 261.6256f}, {"F#5", true, 739.9888f},
                        {"Bb3", true, 233.0819f}, {"C0", true, 16.3516f}, {"H4", false, 0},
                        {"C", false, 0},          {"C10", false, 0},       {"c4", false, 0}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.text);
        float hz = 0;
        EXPECT_EQ(content::PitchToFrequency(r.text, hz), r.ok);
        // The frequency is compared only for accepted names; for a refused one the return value
        // alone is checked.
        if (r.ok) {
            EXPECT_NEAR(hz, r.hz, 1e-3f);
        }
    }
}

}  // namespace
