/*
 * Checks the play state and position of audio sources against the audio clock, one fixed step at a
 * time. Tests create a source on a new scene object, start it, advance frames with Step and
 * compare GetTime and IsPlaying with what clip length, pitch, delay and pauses predict. Clips hold
 * silence, since only their length matters here. The last test follows volume instead, through
 * mixer groups and mute.
 */
#include <cmath>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSettings.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/time/Time.h"
#include "support/EngineFixture.h"

using namespace eng;

namespace {

// Exact in binary, so eight steps add up to precisely the 1 s of the default clip.
constexpr float kDt = 0.125f;

class AudioSourceTest : public testing_support::EngineFixture {
protected:
    // Silent mono at 1000 Hz, so 0.5 s becomes 500 frames.
    static std::shared_ptr<AudioClip> Clip(float seconds, const std::string& name = "clip") {
        return AudioClip::Create(name, static_cast<int>(seconds * 1000), 1, 1000);
    }
    // The component is added to an active object before the flag and the clip are set, so passing
    // true starts nothing yet. The source plays when its object is next activated.
    AudioSource* MakeSource(float seconds = 1.f, bool playOnCreate = false) {
        SceneObject* object = SceneObject::Create("Speaker");
        auto* s = object->AddComponent<AudioSource>();
        s->SetPlayOnCreate(playOnCreate);
        s->SetClip(Clip(seconds));
        return s;
    }
};

TEST_F(AudioSourceTest, PlayStateEndsWhenTheClipWouldAtItsPitch) {
    struct Row {
        float pitch;
        int frames;  // frames of 0.125 s until a 1-second clip has played
    };
    // Playing time is length over pitch: at pitch 2 the 1 s clip lasts 0.5 s, which is 4 frames.
    const Row rows[] = {{1.f, 8}, {2.f, 4}, {0.5f, 16}};
    for (const Row& r : rows) {
        SCOPED_TRACE("pitch " + std::to_string(r.pitch));
        AudioSource* s = MakeSource();
        s->SetPitch(r.pitch);
        s->Play();
        EXPECT_TRUE(s->IsPlaying());
        // Stops one frame short of the end, so the next step pins down the exact frame on which
        // playing ends.
        Step(r.frames - 1, kDt);
        EXPECT_TRUE(s->IsPlaying());
        EXPECT_NEAR(s->GetTime(), (r.frames - 1) * kDt * r.pitch, 1e-6);
        Step(1, kDt);
        EXPECT_FALSE(s->IsPlaying());
        // A clip that has ended reads 0, not its length.
        EXPECT_FLOAT_EQ(s->GetTime(), 0.f);
    }
}

TEST_F(AudioSourceTest, PlayDelayedWaitsItsDelayThenPlaysTheWholeClip) {
    AudioSource* s = MakeSource();
    s->PlayDelayed(0.5f);
    EXPECT_TRUE(s->IsPlaying());  // a waiting play counts as playing
    EXPECT_TRUE(s->IsScheduled());
    Step(3, kDt);
    EXPECT_TRUE(s->IsScheduled());
    EXPECT_FLOAT_EQ(s->GetTime(), 0.f);
    Step(1, kDt);  // the clock reaches the start
    EXPECT_FALSE(s->IsScheduled());
    EXPECT_FLOAT_EQ(s->GetTime(), 0.f);
    Step(1, kDt);
    EXPECT_FLOAT_EQ(s->GetTime(), 0.125f);
    // Seven steps of the clip have now played, 0.875 s, so one more ends it.
    Step(6, kDt);
    EXPECT_TRUE(s->IsPlaying());
    Step(1, kDt);  // 0.5 s of delay + 1 s of clip
    EXPECT_FALSE(s->IsPlaying());
}

TEST_F(AudioSourceTest, ScheduledPlayStartsAtItsAudioClockTime) {
    Step(3, kDt);
    // 0.3 is not a multiple of the step, so the start falls inside a frame. The third step takes
    // the clock 0.375 s on, and the source must then be at 0.075 s, not at 0.
    const double start = AudioSettings::DspTime() + 0.3;
    AudioSource* s = MakeSource();
    s->PlayScheduled(start);
    while (AudioSettings::DspTime() < start) {
        EXPECT_TRUE(s->IsScheduled()) << "at " << AudioSettings::DspTime();
        EXPECT_FLOAT_EQ(s->GetTime(), 0.f);
        Step(1, kDt);
    }
    EXPECT_FALSE(s->IsScheduled());
    EXPECT_NEAR(s->GetTime(), AudioSettings::DspTime() - start, 1e-6);

    AudioSource* late = MakeSource();
    // The missed 5 s are not skipped over: after one step the position is one step, where counting
    // from the requested time would put it past the end.
    late->PlayScheduled(AudioSettings::DspTime() - 5);  // passed: starts at once
    Step(1, kDt);
    EXPECT_NEAR(late->GetTime(), kDt, 1e-6);
}

TEST_F(AudioSourceTest, AudioClockRunsOnUnscaledTime) {
    AudioSource* s = MakeSource();
    s->Play();
    // A time scale of 0 stops scaled time, yet the two steps below still move both the clock and
    // the source by 0.25 s.
    Time::SetTimeScale(0);
    const double before = AudioSettings::DspTime();
    Step(2, kDt);
    EXPECT_NEAR(AudioSettings::DspTime() - before, 0.25, 1e-9);
    EXPECT_NEAR(s->GetTime(), 0.25f, 1e-6);
}

TEST_F(AudioSourceTest, LoopingSourceWrapsAndKeepsPlaying) {
    AudioSource* s = MakeSource();
    s->SetLoop(true);
    s->Play();
    // Ten steps are 1.25 s, so the 1 s clip has wrapped once and stands at 0.25 s.
    Step(10, kDt);
    EXPECT_TRUE(s->IsPlaying());
    EXPECT_NEAR(s->GetTime(), 0.25f, 1e-6);
}

TEST_F(AudioSourceTest, PauseHoldsThePositionAndUnPauseGoesOn) {
    AudioSource* s = MakeSource();
    s->Play();
    Step(2, kDt);
    s->Pause();
    EXPECT_FALSE(s->IsPlaying());
    // These 0.5 s pass while paused and must not count towards the position.
    Step(4, kDt);
    EXPECT_NEAR(s->GetTime(), 0.25f, 1e-6);
    s->UnPause();
    EXPECT_TRUE(s->IsPlaying());
    Step(2, kDt);
    EXPECT_NEAR(s->GetTime(), 0.5f, 1e-6);
}

TEST_F(AudioSourceTest, TimeSetsWhereThePlayStartsAndStopRewinds) {
    AudioSource* s = MakeSource();
    // Set before Play, the time is kept as the starting point: 0.5 + 0.125 = 0.625 after one step.
    s->SetTime(0.5f);
    s->Play();
    Step(1, kDt);
    EXPECT_NEAR(s->GetTime(), 0.625f, 1e-6);
    s->SetTime(0.25f);  // seek while playing
    Step(1, kDt);
    EXPECT_NEAR(s->GetTime(), 0.375f, 1e-6);
    // Play on a source that is already playing goes back to 0, not to the position set earlier.
    s->Play();  // restarts
    EXPECT_FLOAT_EQ(s->GetTime(), 0.f);
    Step(1, kDt);
    s->Stop();
    EXPECT_FALSE(s->IsPlaying());
    EXPECT_FLOAT_EQ(s->GetTime(), 0.f);
    s->SetTime(9.f);  // clamped to the clip
    EXPECT_FLOAT_EQ(s->GetTime(), 1.f);
}

TEST_F(AudioSourceTest, DisablingStopsAndPlayOnCreatePlaysOnEnable) {
    AudioSource* awake = MakeSource(1.f, true);
    AudioSource* quiet = MakeSource(1.f, false);
    quiet->Play();
    EXPECT_FALSE(awake->IsPlaying());  // it had no clip when it was enabled
    for (AudioSource* s : {awake, quiet}) s->Owner()->SetActive(false);
    EXPECT_FALSE(quiet->IsPlaying());
    // Activation now finds a clip, so the source with play on create starts. The other was playing
    // before it was deactivated but does not resume.
    for (AudioSource* s : {awake, quiet}) s->Owner()->SetActive(true);
    EXPECT_TRUE(awake->IsPlaying());
    EXPECT_FALSE(quiet->IsPlaying());

    quiet->Owner()->SetActive(false);
    // Play on an inactive object is refused with a warning and is not kept for later.
    quiet->Play();
    EXPECT_FALSE(quiet->IsPlaying());
    EXPECT_TRUE(Log::Contains(LogLevel::Warning, "cannot play a disabled audio source"));
    SceneObject::Create("Empty")->AddComponent<AudioSource>()->Play();
    EXPECT_TRUE(Log::Contains(LogLevel::Warning, "has no clip to play"));
}

TEST_F(AudioSourceTest, OneShotsPlayOnTopAndStopWithTheSource) {
    AudioSource* s = MakeSource();
    // IsPlaying also counts one-shots, so it holds for the four steps that this 0.5 s clip lasts.
    s->PlayOneShot(Clip(0.5f, "blip"), 0.5f);
    EXPECT_TRUE(s->IsPlaying());
    EXPECT_FLOAT_EQ(s->GetTime(), 0.f);  // the main clip does not move
    Step(4, kDt);
    EXPECT_FALSE(s->IsPlaying());

    s->Play();
    s->PlayOneShot(Clip(2.f, "long"));
    // 1.25 s is past the 1 s main clip and short of the 2 s shot, so only the shot can keep
    // IsPlaying true.
    Step(10, kDt);  // the main clip ended; the shot still sounds
    EXPECT_TRUE(s->IsPlaying());
    s->Stop();
    EXPECT_FALSE(s->IsPlaying());
}

TEST_F(AudioSourceTest, ListenerPauseHoldsEveryVoiceWhileTheClockRuns) {
    AudioSource* s = MakeSource();
    s->Play();
    Step(1, kDt);
    AudioListener::SetPause(true);
    const double before = AudioSettings::DspTime();
    Step(4, kDt);
    EXPECT_NEAR(s->GetTime(), kDt, 1e-6);
    EXPECT_NEAR(AudioSettings::DspTime() - before, 0.5, 1e-9);
    // The source goes on from where it was held: one step before the pause and one after make 2 *
    // kDt, although six steps have passed on the clock.
    AudioListener::SetPause(false);
    Step(1, kDt);
    EXPECT_NEAR(s->GetTime(), 2 * kDt, 1e-6);
}

TEST_F(AudioSourceTest, MixerGroupAndMuteScaleTheSourceVolume) {
    auto mixer = AudioMixer::Create("Main");
    mixer->AddGroup("Master");
    auto sfx = mixer->AddGroup("SFX", "Master");
    mixer->ExposeVolume("masterVol", "Master");
    AudioSource* s = MakeSource();
    s->SetVolume(0.8f);
    s->SetOutputAudioMixerGroup(sfx);
    EXPECT_FLOAT_EQ(s->EffectiveVolume(), 0.8f);
    // -80 dB on the parent silences the child group completely, so the result is exactly 0.
    mixer->SetFloat("masterVol", -80.f);
    EXPECT_FLOAT_EQ(s->EffectiveVolume(), 0.f);
    // About -6.02 dB, a gain of one half, so the source ends at 0.8 * 0.5 = 0.4.
    mixer->SetFloat("masterVol", 20.f * std::log10(0.5f));
    EXPECT_NEAR(s->EffectiveVolume(), 0.4f, 1e-5f);
    s->SetMute(true);
    EXPECT_FLOAT_EQ(s->EffectiveVolume(), 0.f);
    // Volume is limited to 1, and setting it is independent of the mute still in force.
    s->SetVolume(3.f);
    EXPECT_FLOAT_EQ(s->Volume(), 1.f);
}

}  // namespace
