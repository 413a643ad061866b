/*
 * Checks that a tree of mixer groups turns decibel volumes into linear gains, and that a mixer can
 * be read from JSON. A group's gain is its own multiplied by those of its parents, and exposed
 * names let callers change a group's volume while the mixer is in use. Refused calls report
 * failure through their result, and FromJson also fills in an error text.
 */
#include <cmath>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/audio/AudioMixer.h"

using namespace eng;

namespace {

TEST(AudioMixerTest, GroupGainsFollowDecibelsDownTheTree) {
    auto mixer = AudioMixer::Create("Main");
    auto master = mixer->AddGroup("Master");
    // -6.0206 dB is a gain of one half, from 10^(-6.0206 / 20).
    auto music = mixer->AddGroup("Music", "Master", -6.0206f);
    ASSERT_TRUE(master && music);
    EXPECT_EQ(music->GetAudioMixer(), mixer);
    EXPECT_FLOAT_EQ(master->Gain(), 1.f);
    EXPECT_NEAR(music->Gain(), 0.5f, 1e-5f);
    EXPECT_FALSE(mixer->AddGroup("Music"));        // name taken
    EXPECT_FALSE(mixer->AddGroup("Voice", "Nope"));  // unknown parent

    ASSERT_TRUE(mixer->ExposeVolume("masterVol", "Master"));
    // An exposed name is taken once used, even when the second request names another group.
    EXPECT_FALSE(mixer->ExposeVolume("masterVol", "Music"));
    struct Row {
        float db;
        float masterGain;
    };
    // Gain is 10^(dB / 20), so -20 gives 0.1. Values from -80 down count as silence, and 99 is
    // limited to 20 dB, a gain of 10.
    const Row rows[] = {{0.f, 1.f}, {-20.f, 0.1f}, {6.0206f, 2.f}, {-80.f, 0.f}, {-200.f, 0.f}, {99.f, 10.f}};
    for (const Row& r : rows) {
        ASSERT_TRUE(mixer->SetFloat("masterVol", r.db));
        EXPECT_NEAR(master->Gain(), r.masterGain, 1e-4f) << r.db << " dB";
        EXPECT_NEAR(music->Gain(), r.masterGain * 0.5f, 1e-4f) << r.db << " dB";
    }
    float value = 0;
    ASSERT_TRUE(mixer->GetFloat("masterVol", value));
    EXPECT_FLOAT_EQ(value, 20.f);  // clamped
    // Clearing drops the value that was set, and the volume goes back to the 0 dB the group was
    // added with.
    EXPECT_TRUE(mixer->ClearFloat("masterVol"));
    ASSERT_TRUE(mixer->GetFloat("masterVol", value));
    EXPECT_FLOAT_EQ(value, 0.f);
    EXPECT_FALSE(mixer->SetFloat("musicVol", 0));
    EXPECT_FALSE(mixer->GetFloat("musicVol", value));
    EXPECT_FALSE(mixer->ClearFloat("musicVol"));
}

TEST(AudioMixerTest, ReadsJsonAndReportsMalformedData) {
    std::string error;
    auto mixer = AudioMixer::FromJson(nlohmann::json::parse(R"({
        "groups": [{"name": "Master"}, {"name": "SFX", "parent": "Master", "volume": -20}],
        "exposed": [{"name": "sfxVol", "group": "SFX"}]})"),
                                      "Mixer", &error);
    ASSERT_TRUE(mixer) << error;
    EXPECT_NEAR(mixer->FindGroup("SFX")->Gain(), 0.1f, 1e-5f);
    float value = 0;
    EXPECT_TRUE(mixer->GetFloat("sfxVol", value));
    // An exposed value starts at the volume its group was given, not at 0.
    EXPECT_FLOAT_EQ(value, -20.f);

    // In order: a root that is not an object, no groups, a parent that is not defined, a volume
    // that is not a number, and an exposed group that does not exist.
    const char* bad[] = {
        R"([])",
        R"({"groups": []})",
        R"({"groups": [{"name": "SFX", "parent": "Master"}]})",
        R"({"groups": [{"name": "Master", "volume": "loud"}]})",
        R"({"groups": [{"name": "Master"}], "exposed": [{"name": "v", "group": "Music"}]})",
    };
    for (const char* json : bad) {
        error.clear();
        EXPECT_FALSE(AudioMixer::FromJson(nlohmann::json::parse(json), "Bad", &error)) << json;
        // The error text must carry the mixer name passed in, so a reader can tell which asset
        // failed.
        EXPECT_NE(error.find("Bad: "), std::string::npos) << json << ": " << error;
    }
}

}  // namespace
