/*
 * Checks the voice mixer without a sound device: clips with known samples go in through Start, and
 * the tests then either pull frames with Mix or move time on with Advance. Both move a voice's
 * delay and play position, but only Mix yields samples, which are compared exactly. Most clips run
 * at 100 frames a second, so 0.01 s is one frame.
 */
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioVoices.h"

using namespace eng;

namespace {

// Each sample equals its frame number, and channels after the first add 0.5, so mixed output shows
// directly which clip position was read.
std::shared_ptr<AudioClip> Ramp(int frames, int rate, int channels = 1) {
    std::vector<float> data;
    for (int f = 0; f < frames; ++f)
        for (int c = 0; c < channels; ++c) data.push_back(static_cast<float>(f) + (c == 0 ? 0.f : 0.5f));
    return AudioClip::Create("ramp", frames, channels, rate, std::move(data));
}

// The buffer starts silent, so the result holds only what the voices added.
std::vector<float> Mix(AudioVoices& voices, int frames, int channels, int rate) {
    std::vector<float> out(static_cast<size_t>(frames * channels), 0.f);
    voices.Mix(out.data(), frames, channels, rate);
    return out;
}

TEST(AudioVoicesTest, MixAddsGainedSamplesAndRemovesEndedVoices) {
    AudioVoices voices;
    auto dc = AudioClip::Create("dc", 3, 1, 100, {0.5f, 0.5f, 0.5f});
    voices.Start(dc, 0, 0, {.gain = 0.5f});
    const auto out = Mix(voices, 5, 2, 100);  // mono into stereo, then 2 frames past the end
    EXPECT_EQ(out, (std::vector<float>{0.25f, 0.25f, 0.25f, 0.25f, 0.25f, 0.25f, 0, 0, 0, 0}));
    EXPECT_EQ(voices.Count(), 0);
    // The clock counts the whole buffer, 5 frames / 100 = 0.05 s, although the voice ended after
    // 3.
    EXPECT_DOUBLE_EQ(voices.DspTime(), 0.05);
}

TEST(AudioVoicesTest, MixResamplesForPitchAndRate) {
    struct Row {
        const char* name;
        float pitch;
        int outRate;
        std::vector<float> want;
    };
    // The step through the clip per output frame is pitch * 100 / outRate. A step of 0.5 lands
    // between samples, which are interpolated: halfway from 0 to 1 gives 0.5.
    const Row rows[] = {
        {"same rate", 1.f, 100, {0, 1, 2, 3}},
        {"pitch 2", 2.f, 100, {0, 2, 4, 6}},
        {"output at twice the rate", 1.f, 200, {0, 0.5f, 1, 1.5f}},
    };
    for (const Row& r : rows) {
        AudioVoices voices;
        voices.Start(Ramp(10, 100), 0, 0, {.pitch = r.pitch});
        EXPECT_EQ(Mix(voices, 4, 1, r.outRate), r.want) << r.name;
    }
    AudioVoices voices;
    voices.Start(Ramp(10, 100, 2), 0, 0, {});
    // Both channels are averaged: frame 0 is (0 + 0.5) / 2 = 0.25 and frame 1 is (1 + 1.5) / 2 =
    // 1.25.
    EXPECT_EQ(Mix(voices, 2, 1, 100), (std::vector<float>{0.25f, 1.25f})) << "stereo into mono";
}

TEST(AudioVoicesTest, MixStartsAScheduledVoiceOnItsFrameAndLoops) {
    AudioVoices voices;
    voices.Start(Ramp(3, 100), 0.025, 0, {.loop = true});  // between frames 2 and 3
    // A start at frame 2.5 is rounded up to frame 3, so three silent frames come before 0, 1, 2
    // and the wrap to 0.
    EXPECT_EQ(Mix(voices, 7, 1, 100), (std::vector<float>{0, 0, 0, 0, 1, 2, 0}));
    EXPECT_EQ(voices.Count(), 1);
}

TEST(AudioVoicesTest, AdvanceHoldsPausedVoicesAndTheirRemainingDelay) {
    AudioVoices voices;
    auto clip = AudioClip::Create("c", 100, 1, 100);
    const auto waiting = voices.Start(clip, 0.5, 0, {});
    voices.Advance(0.25);
    // The pause freezes the 0.25 s still to wait, so the full second that follows uses up none of
    // it.
    voices.Set(waiting, {.paused = true});
    voices.Advance(1.0);
    voices.Set(waiting, {});
    EXPECT_TRUE(voices.Query(waiting).waiting);
    voices.Advance(0.25);  // the other quarter second of delay
    EXPECT_FALSE(voices.Query(waiting).waiting);
    EXPECT_DOUBLE_EQ(voices.Query(waiting).position, 0.0);
    voices.Advance(0.5);
    EXPECT_DOUBLE_EQ(voices.Query(waiting).position, 0.5);
    voices.Stop(waiting);
    EXPECT_FALSE(voices.Query(waiting).active);
}

}  // namespace

namespace {

// Deferred clips are made when a voice starts while a device mixes (on the starting thread),
// never when voices only move on by time, and a clip that started unmade still mixes.
TEST(AudioVoicesTest, DeferredClipsAreMadeOnlyForAMixingDevice) {
    auto deferred = [] {
        return AudioClip::CreateDeferred("dc", 3, 1, 100, [] { return std::vector<float>{0.5f, 0.5f, 0.5f}; });
    };
    AudioVoices voices;
    auto timed = deferred();
    voices.Start(timed, 0, 0, {});
    // One frame at 100 Hz, which leaves this voice two of its three frames for the mix below.
    voices.Advance(0.01);
    EXPECT_FALSE(timed->HasSamples()) << "made without a device";

    // Must come before the second Start, because that call is where the samples get made.
    voices.SetMixed(true);
    auto mixed = deferred();
    voices.Start(mixed, 0, 0, {});
    EXPECT_TRUE(mixed->HasSamples()) << "not made when the voice started";
    const auto out = Mix(voices, 3, 1, 100);
    // The first voice (one frame in) and the second add up.
    EXPECT_EQ(out, (std::vector<float>{1.f, 1.f, 0.5f}));
}

}  // namespace
