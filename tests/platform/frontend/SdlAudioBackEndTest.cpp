/*
 * Tests sound output at two levels. The render tests call the mixing function directly on a set of
 * voices and a plain buffer, so sample values and positions are exact and need no device. The
 * device tests install the back end into the engine's audio system, with SDL's driver chosen
 * through an environment variable that must be set before the install. There a device thread pulls
 * the buffers, so the test polls instead of counting frames.
 */
#include <chrono>
#include <cstdlib>
#include <memory>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSettings.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/AudioVoices.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/core/Log.h"
#include "platform/frontend/SdlAudioBackEnd.h"
#include "support/EngineFixture.h"

using namespace eng;

namespace {

/// A mono clip holding one value, at 1000 frames a second.
std::shared_ptr<const AudioClip> Constant(float value, int frames = 1000) {
    return AudioClip::Create("c", frames, 1, 1000, std::vector<float>(static_cast<size_t>(frames), value));
}

TEST(SdlAudioBackEndRender, MixesEveryVoiceIntoSilenceAndClamps) {
    AudioVoices voices;
    std::vector<float> out(8 * 2, 7.f);  // stale data from the last buffer
    SdlAudioBackEnd::Render(&voices, out.data(), 8, 2, 1000);
    for (float s : out) EXPECT_EQ(s, 0.f);

    // Voices stay in the set between renders. Each clip lasts 1000 frames and a render takes 8, so
    // every voice started here is still playing at the end.
    voices.Start(Constant(0.5f), 0, 0, {.gain = 1});
    SdlAudioBackEnd::Render(&voices, out.data(), 8, 2, 1000);
    for (float s : out) EXPECT_FLOAT_EQ(s, 0.5f);

    voices.Start(Constant(0.5f), 0, 0, {.gain = 0.5f});
    voices.Start(Constant(-0.9f), 0, 0, {.gain = 1});
    SdlAudioBackEnd::Render(&voices, out.data(), 8, 2, 1000);
    // 0.5 + 0.5 * 0.5 - 0.9 = -0.15; gain scales each voice before the sum.
    for (float s : out) EXPECT_FLOAT_EQ(s, -0.15f);

    voices.Start(Constant(0.9f), 0, 0, {.gain = 1});
    voices.Start(Constant(0.9f), 0, 0, {.gain = 1});
    SdlAudioBackEnd::Render(&voices, out.data(), 8, 2, 1000);
    // The sum is now -0.15 + 0.9 + 0.9 = 1.65, which is cut to 1.
    for (float s : out) EXPECT_FLOAT_EQ(s, 1.f);

    // With no voices at all the buffer must still be cleared, or the device would repeat the last
    // sound.
    SdlAudioBackEnd::Render(nullptr, out.data(), 8, 2, 1000);
    for (float s : out) EXPECT_EQ(s, 0.f);
}

TEST(SdlAudioBackEndRender, PitchMovesAVoiceAtItsRateAndTheClockFollowsTheDevice) {
    AudioVoices voices;
    const auto fast = voices.Start(Constant(0.25f), 0, 0, {.pitch = 2});
    const auto slow = voices.Start(Constant(0.25f), 0, 0, {.pitch = 0.5f});
    std::vector<float> out(100);
    SdlAudioBackEnd::Render(&voices, out.data(), 100, 1, 1000);
    // 100 frames at 1000 a second are 0.1 seconds of device time, whatever the pitch; the voices
    // cover 0.2 and 0.05 seconds of their clips.
    EXPECT_NEAR(voices.DspTime(), 0.1, 1e-9);
    EXPECT_NEAR(voices.Query(fast).position, 0.2, 1e-6);
    EXPECT_NEAR(voices.Query(slow).position, 0.05, 1e-6);
}

class SdlAudioBackEndDevice : public testing_support::EngineFixture {
protected:
    void TearDown() override {
        // The engine goes first, while the driver setting it was started with still stands. The
        // variable belongs to the whole process and would reach later tests if it stayed set.
        engine.reset();
        unsetenv("SDL_AUDIODRIVER");
        EngineFixture::TearDown();
    }
};

TEST_F(SdlAudioBackEndDevice, PlaysOnADeviceThreadAndClosesWithTheEngine) {
    // SDL's dummy driver consumes buffers without sound hardware, so this also runs on a build
    // machine.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_TRUE(SdlAudioBackEnd::Install());
    auto& audio = engine->GetSystem<AudioSystem>();
    EXPECT_STREQ(audio.BackEnd().Name(), "sdl");
    EXPECT_GT(AudioSettings::OutputSampleRate(), 0);

    auto* source = SceneObject::Create("Speaker")->AddComponent<AudioSource>();
    source->SetClip(AudioClip::Create("tone", 48000, 1, 48000));
    source->Play();
    // The deadline keeps a device that never pulls from hanging the test; the checks after the
    // loop then fail instead.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // The play command reaches the device thread with a later buffer than the first ones.
    while ((AudioSettings::DspTime() < 0.05 || source->GetTime() <= 0.f) && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_GE(AudioSettings::DspTime(), 0.05);  // the device pulls buffers by itself
    EXPECT_GT(source->GetTime(), 0.f);
}

TEST_F(SdlAudioBackEndDevice, WithoutADeviceTheNullBackEndStays) {
    // SDL knows no driver of this name, so opening audio fails on every machine, even one with
    // working sound.
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    EXPECT_FALSE(SdlAudioBackEnd::Install());
    EXPECT_TRUE(Log::Contains(LogLevel::Warning, "sound is off"));
    // A failed install must leave the audio system with a usable back end, so the game runs on
    // without sound.
    EXPECT_STREQ(engine->GetSystem<AudioSystem>().BackEnd().Name(), "null");
}

}  // namespace
