/*
 * Checks the cross-fades, volume fades and standby tracks of MusicManager against a simulated
 * clock. Make builds a manager with three short tracks, the first Step runs its start-up fade, and
 * Settle lets running fades finish before the test makes its own call. A source's volume is the
 * music volume times the track's fade value times its factor, and most expected numbers follow
 * from that product. The music volume itself is kept in Preferences and has its own, separate
 * fade.
 */
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "shell/audio/MusicManager.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/prefs/Preferences.h"
#include "platform/engine/resources/Resources.h"
#include "platform/engine/time/Time.h"
#include "support/EngineFixture.h"

namespace {

// 20 frames make a second, so a 0.5 s fade takes 10. Settle rounds its frame count because 1.0 /
// 0.05f comes out just under 20, and a plain cast would cut it to 19.
constexpr float kDt = 0.05f;

class MusicManagerTest : public testing_support::EngineFixture {
protected:
    /// Tracks "A" (4 s, factor 0.8), "B" (2 s) and "C" (3 s); the music starts with `start`.
    MusicManager* Make(const std::string& start = "A") {
        // The manager is built through a template so that its tracks and start clip are filled in
        // during the build. Once Instantiate returns, the tracks already have their audio sources,
        // which the tests read before any frame.
        eng::Template t;
        MusicManager* made = nullptr;
        t.build = [&](eng::Transform* parent) {
            auto* object = eng::SceneObject::Create("MusicManager", parent);
            made = object->AddComponent<MusicManager>();
            made->startWithClip = start;
            made->tracks = {MakeTrack("A", 4, 0.8f), MakeTrack("B", 2, 1), MakeTrack("C", 3, 1)};
            return object;
        };
        eng::Instantiate(t);
        return made;
    }
    static Track MakeTrack(const std::string& id, float seconds, float factor) {
        Track track;
        track.id = id;
        // At 1000 samples a second, a 4 s clip is 4000 samples long.
        track.clip = eng::AudioClip::Create(id, static_cast<int>(seconds * 1000), 1, 1000);
        track.volume = factor;
        return track;
    }
    // The id must name one of the tracks, since the result of FindTrack is dereferenced unchecked.
    static eng::AudioSource& Source(MusicManager& m, const std::string& id) { return *m.FindTrack(id)->audioSource; }
    /// Frames of kDt until the manager's fades are over.
    void Settle() { Step(static_cast<int>(std::lround(1.0 / kDt)), kDt); }
};

TEST_F(MusicManagerTest, FirstStepsTheStartTrackFadesInAtTheStoredVolume) {
    MusicManager* m = Make();
    EXPECT_EQ(MusicManager::Instance(), m);
    EXPECT_EQ(m->Owner()->GetComponents<eng::AudioSource>().size(), 3u);
    for (const Track& t : m->tracks) {
        EXPECT_TRUE(t.audioSource->Loop());
        EXPECT_FLOAT_EQ(t.audioSource->Volume(), 0.f);
    }
    EXPECT_FLOAT_EQ(m->Volume(), 1.f);
    Step(1, kDt);  // Start: FadeTo("A", 0, 0.5, false)
    EXPECT_EQ(m->TrackId(), "A");
    EXPECT_TRUE(Source(*m, "A").IsPlaying());
    EXPECT_FALSE(Source(*m, "B").IsPlaying());
    Settle();
    EXPECT_FALSE(m->inCrossFade());
    EXPECT_FLOAT_EQ(m->CurrentVolume(), 1.f);
    EXPECT_FLOAT_EQ(Source(*m, "A").Volume(), 0.8f);
    // 10 s is well beyond the 4 s clip, so the source can only still be playing because it loops.
    Step(200, kDt);
    EXPECT_TRUE(Source(*m, "A").IsPlaying());  // loops
}

TEST_F(MusicManagerTest, ACrossFadeIsLinearAndStopsTheTracksItFadedOut) {
    MusicManager* m = Make();
    Step(1, kDt);
    Settle();
    m->FadeTo("B", 0, 0.5f, false);
    EXPECT_EQ(m->TrackId(), "B");
    EXPECT_TRUE(Source(*m, "B").IsPlaying());
    Step(5, kDt);  // half-way
    // A: music volume x (start 0.8 -> 0, half-way) x factor 0.8; B: 1 x 0.5 x 1.
    EXPECT_NEAR(Source(*m, "A").Volume(), 0.32f, 1e-5);
    EXPECT_NEAR(Source(*m, "B").Volume(), 0.5f, 1e-5);
    EXPECT_TRUE(Source(*m, "A").IsPlaying());
    // The full 0.5 s has now passed. The faded-out source must be stopped, not just left running
    // at volume 0.
    Step(5, kDt);
    EXPECT_FALSE(m->inCrossFade());
    EXPECT_FALSE(Source(*m, "A").IsPlaying());
    EXPECT_NEAR(Source(*m, "B").Volume(), 1.f, 1e-5);
}

TEST_F(MusicManagerTest, TheDelayHoldsEveryTrackAtItsStartVolume) {
    MusicManager* m = Make();
    Step(1, kDt);
    Settle();
    m->FadeTo("B", 0.2f, 0.5f, false);
    Step(3, kDt);
    EXPECT_NEAR(Source(*m, "A").Volume(), 0.8f * 0.8f, 1e-5);  // start value, through the formula
    EXPECT_NEAR(Source(*m, "B").Volume(), 0.f, 1e-5);
    // 12 frames since the call: 0.6 s less the 0.2 s delay is 0.4 s, and 0.4 / 0.5 gives B 0.8.
    Step(9, kDt);  // 0.6 s: 0.4 s into the fade
    EXPECT_NEAR(Source(*m, "B").Volume(), 0.8f, 1e-4);
    Step(3, kDt);
    EXPECT_FALSE(m->inCrossFade());
}

TEST_F(MusicManagerTest, FadeToTheCurrentTrackChangesNothingUnlessAFadeRuns) {
    MusicManager* m = Make();
    Step(1, kDt);
    Settle();
    // A is already the current track and no fade is running, so the call starts none.
    m->FadeTo("A", 0, 0.5f, false);
    EXPECT_FALSE(m->inCrossFade());

    m->FadeTo("B", 0, 1, false);
    Step(10, kDt);  // half-way: A at 0.32, B at 0.5
    const float time = Source(*m, "B").GetTime();
    // B is already the target, but a fade is running, so a new one starts. It takes the sources'
    // volumes as start values, which avoids a jump, and leaves B's playing position alone.
    m->FadeTo("B", 0, 0.5f, false);  // restarts from the present volumes
    EXPECT_TRUE(m->inCrossFade());
    EXPECT_NEAR(m->FindTrack("A")->startVolume, 0.32f, 1e-5);
    EXPECT_NEAR(m->FindTrack("B")->startVolume, 0.5f, 1e-5);
    EXPECT_NEAR(Source(*m, "B").GetTime(), time, 1e-6);  // not restarted
    // Half of the new 0.5 s fade takes B from 0.5 to 0.75.
    Step(5, kDt);
    EXPECT_NEAR(Source(*m, "B").Volume(), 0.75f, 1e-5);
    Settle();
    EXPECT_EQ(m->TrackId(), "B");
    EXPECT_FALSE(Source(*m, "A").IsPlaying());
}

TEST_F(MusicManagerTest, AnUnknownTrackFadesEverythingOut) {
    MusicManager* m = Make();
    Step(1, kDt);
    Settle();
    // No track matches, so none is faded up: the current id becomes empty and the playing track is
    // stopped when its fade ends.
    m->FadeTo("Nope", 0, 0.5f, false);
    EXPECT_EQ(m->TrackId(), "");
    Settle();
    for (const Track& t : m->tracks) EXPECT_FALSE(t.audioSource->IsPlaying()) << t.id;
}

TEST_F(MusicManagerTest, AFadeOfLengthZeroCompletesAtOnce) {
    MusicManager* m = Make();
    Step(1, kDt);
    Settle();
    // With neither delay nor length the fade finishes inside the call, without a frame.
    m->FadeTo("B", 0, 0, false);
    EXPECT_FALSE(m->inCrossFade());
    EXPECT_FALSE(Source(*m, "A").IsPlaying());
    EXPECT_FLOAT_EQ(Source(*m, "B").Volume(), 1.f);

    // Paused game time: the frame delta is 0, which must not make a 0 / 0 fade.
    eng::Time::SetTimeScale(0);
    // The delay keeps this fade from finishing inside the call. With time scale 0 its elapsed time
    // stays at 0 until the scale is restored; then three frames, 0.15 s, pass the 0.1 s delay.
    m->FadeTo("C", 0.1f, 0, false);
    Step(3, kDt);
    EXPECT_TRUE(m->inCrossFade());  // the delay waits for game time
    EXPECT_FLOAT_EQ(Source(*m, "C").Volume(), 0.f);
    eng::Time::SetTimeScale(1);
    Step(3, kDt);
    EXPECT_FALSE(m->inCrossFade());
    EXPECT_FLOAT_EQ(Source(*m, "C").Volume(), 1.f);
    EXPECT_FALSE(Source(*m, "B").IsPlaying());
    for (const Track& t : m->tracks) EXPECT_FALSE(std::isnan(t.audioSource->Volume()));
}

TEST_F(MusicManagerTest, ASynchronisedFadeTakesThePositionModuloTheNewLength) {
    MusicManager* m = Make();
    Step(1, kDt);
    Step(60, kDt);  // A at about 3 s of its 4
    const float position = Source(*m, "A").GetTime();
    // The position must lie beyond B's 2 s length, or the modulo would have nothing to cut. From
    // about 3 s in A, B starts at about 1 s.
    ASSERT_GT(position, 2.5f);
    m->FadeTo("B", 0, 0.5f, true);
    EXPECT_NEAR(Source(*m, "B").GetTime(), std::fmod(position, 2.f), 1e-4);
}

TEST_F(MusicManagerTest, TheMusicVolumeFadesOverThreeTenthsAndPersists) {
    // Stored before the manager is made, because it takes its starting volume from here.
    eng::Preferences::SetFloat(MusicManager::MUSIC_VOLUME_KEY, 0.f);
    MusicManager* m = Make();
    EXPECT_FLOAT_EQ(m->Volume(), 0.f);
    Step(1, kDt);
    Settle();
    EXPECT_FLOAT_EQ(Source(*m, "A").Volume(), 0.f);

    // Volume() and the stored preference take the new value at once; CurrentVolume() is what the
    // sources hear and catches up over the fade.
    m->SetVolume(1);
    EXPECT_FLOAT_EQ(m->Volume(), 1.f);
    // The fallback of 9 would show up here if the key had not been written.
    EXPECT_FLOAT_EQ(eng::Preferences::GetFloat(MusicManager::MUSIC_VOLUME_KEY, 9), 1.f);
    Step(3, kDt);  // 0.15 of 0.3 s
    EXPECT_NEAR(m->CurrentVolume(), 0.5f, 1e-5);
    EXPECT_NEAR(Source(*m, "A").Volume(), 0.4f, 1e-5);  // current track only, with its factor
    EXPECT_FLOAT_EQ(Source(*m, "B").Volume(), 0.f);
    Step(3, kDt);
    EXPECT_FALSE(m->inVolumeFade());
    EXPECT_NEAR(Source(*m, "A").Volume(), 0.8f, 1e-5);
}

TEST_F(MusicManagerTest, StopNowSilencesAtOnce) {
    MusicManager* m = Make();
    Step(1, kDt);
    // Leaves both a cross-fade and a volume fade running for StopNow to end. The volume fade jumps
    // to its target of 0.5, and a later FadeTo still uses that value.
    m->SetVolume(0.5f);
    m->StopNow();
    EXPECT_EQ(m->TrackId(), "");
    EXPECT_FALSE(m->inCrossFade());
    EXPECT_FALSE(m->inVolumeFade());
    EXPECT_FLOAT_EQ(m->CurrentVolume(), 0.5f);
    for (const Track& t : m->tracks) {
        EXPECT_FALSE(t.audioSource->IsPlaying());
        EXPECT_FLOAT_EQ(t.audioSource->Volume(), 0.f);
    }
    m->FadeTo("B", 0, 0.5f, false);
    Settle();
    EXPECT_NEAR(Source(*m, "B").Volume(), 0.5f, 1e-5);
}

TEST_F(MusicManagerTest, StandbyTracksRunSilentlyInStepWithTheMusic) {
    MusicManager* m = Make();
    Step(1, kDt);
    Settle();
    // The unknown id is skipped. C is scheduled first and is playing a few frames later.
    m->SetStandbyTracks({"C", "Nope"});
    EXPECT_TRUE(Source(*m, "C").IsScheduled());
    EXPECT_FLOAT_EQ(Source(*m, "C").Volume(), 0.f);
    Step(6, kDt);
    EXPECT_TRUE(Source(*m, "C").IsPlaying());
    EXPECT_FALSE(Source(*m, "C").IsScheduled());

    // The end of a fade stops faded-out tracks but must spare standby ones, so that a later fade
    // to C can pick it up at its running position.
    m->FadeTo("B", 0, 0.5f, false);
    Settle();
    EXPECT_TRUE(Source(*m, "C").IsPlaying());  // not stopped at the end of the fade
    const float time = Source(*m, "C").GetTime();
    m->FadeTo("C", 0, 0.5f, false);
    EXPECT_NEAR(Source(*m, "C").GetTime(), time, 1e-6);  // not restarted
}

TEST_F(MusicManagerTest, TheNewestManagerTakesOver) {
    MusicManager* first = Make();
    MusicManager* second = Make("B");
    EXPECT_EQ(MusicManager::Instance(), second);
    // The older manager is replaced as Instance but not shut down, so both still start their own
    // track.
    Step(2, kDt);
    EXPECT_EQ(first->TrackId(), "A");
    EXPECT_EQ(second->TrackId(), "B");
}

}  // namespace
