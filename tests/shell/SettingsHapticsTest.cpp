/*
 * Checks the haptics limiter and the settings popup: its haptic switch, the personal adverts
 * toggle, the taps that copy the device id and the rate button. Tests ready the root with their
 * remote values first, then AddGate and stored preferences set the player's state where it
 * matters, and MakePopup follows, as Show reflects that state. Haptic limits run on game time, so
 * those tests use Step to move it. Results are read from stored preferences, sent events, fake
 * devices and the active flags of the marker children.
 */
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "shell/ui/SettingsPopup.h"
#include "shell/audio/VibrationManager.h"
#include "platform/engine/prefs/Preferences.h"
#include "platform/engine/time/Time.h"
#include "platform/ui/graphics/Label.h"
#include "sdk/ads/manager/AdManager.h"
#include "sdk/foundation/consent/GateManager.h"
#include "tests/shell/ShellServicesFixture.h"

namespace shell_tests {
namespace {

using eng::Preferences;
using Quorvin::SDK::AdManager;
using Quorvin::SDK::Components::Common::GateManager;

class SettingsHapticsTest : public ShellServicesFixture {
protected:
    /// The settings popup with the children it looks up, inactive.
    SettingsPopup* MakePopup() {
        eng::SceneObject* object = eng::SceneObject::Create("SettingsPopup");
        eng::SceneObject::Create("DeviceId", object->GetTransform())->AddComponent<eng::Label>();
        eng::SceneObject::Create("VerNumText", object->GetTransform())->AddComponent<eng::Label>();
        eng::SceneObject* ads = eng::SceneObject::Create("PersonalizedAdsToggle", object->GetTransform());
        block = eng::SceneObject::Create("Block", ads->GetTransform());
        adsToggle = ads;
        eng::SceneObject* haptic = eng::SceneObject::Create("HapticToggle", object->GetTransform());
        hapticOff = eng::SceneObject::Create("HapticOff", haptic->GetTransform());
        // Added after the children, which it looks up by name; hiding the object afterwards leaves
        // the opening to Show.
        auto* popup = object->AddComponent<SettingsPopup>();
        object->SetActive(false);
        return popup;
    }

    /// A gate on the root (so the popup can ask seniority) with a stored birth year.
    void AddGate(bool senior) {
        auto* gate = AppManager::Instance()->Owner()->AddComponent<GateManager>();
        gate->DEBUG_GATE_PANEL = GateManager::GateMode::None;
        // The stored year stands for the age: five years ago is far below the SeniorAge of 18 used
        // by the tests, 1980 well above it.
        Preferences::SetInt(GateManager::kBirthYearKey, senior ? 1980 : GateManager::GetCurrentYear() - 5);
    }

    eng::Ref<eng::SceneObject> adsToggle;
    eng::Ref<eng::SceneObject> block;
    eng::Ref<eng::SceneObject> hapticOff;
};

TEST_F(SettingsHapticsTest, VibrationsAreRateLimitedAndFollowBothSwitches) {
    ReadyRoot();
    Step(40, 0.02f);  // past the first 0.5 s of game time
    struct Play {
        double at;  // seconds after the start of the sequence
        VibrationType type;
        bool played;
    };
    // 0.3 s after the first play is too soon. At 0.6 s None is refused without using up the turn,
    // so Heavy plays at the same moment.
    const std::vector<Play> plays = {{0.0, VibrationType::Light, true},
                                     {0.3, VibrationType::Light, false},
                                     {0.6, VibrationType::None, false},
                                     {0.6, VibrationType::Heavy, true}};
    double start = eng::Time::GetTime();
    for (const auto& p : plays) {
        while (eng::Time::GetTime() - start < p.at - 1e-6) Step(1, 0.02f);
        EXPECT_EQ(VibrationManager::PlayVibration(p.type), p.played) << p.at;
    }
    EXPECT_EQ(haptics->Played(), (std::vector<eng::HapticType>{eng::HapticType::LightImpact, eng::HapticType::HeavyImpact}));

    // One second of frames, so that the refusals below come from the switches and not from the
    // limit.
    Step(50, 0.02f);
    VibrationManager::SetVibrationActive(false);
    EXPECT_FALSE(VibrationManager::PlayVibration(VibrationType::Medium)) << "player switch off";
    VibrationManager::SetVibrationActive(true);
    haptics->SetSupported(false);
    EXPECT_FALSE(VibrationManager::PlayVibration(VibrationType::Medium)) << "unsupported device";
    haptics->SetSupported(true);
    EXPECT_TRUE(VibrationManager::PlayVibration(VibrationType::Medium));
}

TEST_F(SettingsHapticsTest, RemoteSwitchOffSilencesHapticsAndMarksThemOff) {
    ReadyRoot({{"Vibrations", "0"}});
    // Runs after ReadyRoot, so that it takes the remote value 0, which holds over the player's own
    // setting.
    VibrationManager::Init();
    Step(40, 0.02f);
    EXPECT_FALSE(VibrationManager::PlayVibration(VibrationType::Heavy));
    auto* popup = MakePopup();
    popup->Show();
    EXPECT_TRUE(hapticOff->ActiveSelf());
    // Same key as the remote value, but the player's stored choice. With haptics inactive a press
    // stores 1 whether 0 or 1 was there, while the event still reports off.
    Preferences::SetInt("Vibrations", 0);
    popup->UpdateVibrations();
    EXPECT_EQ(Preferences::GetInt("Vibrations", -1), 1) << "stored on";
    popup->UpdateVibrations();
    EXPECT_EQ(Preferences::GetInt("Vibrations", -1), 1) << "still on: inactive haptics always flip to on";
    EXPECT_TRUE(hapticOff->ActiveSelf()) << "but inactive";
    auto params = SdkParams("ToggleHaptic");
    ASSERT_TRUE(params);
    EXPECT_EQ(std::get<std::string>((*params)["Value"]), "off");
    EXPECT_EQ(std::get<std::string>((*params)["screen"]), "SettingsPopup");
}

TEST_F(SettingsHapticsTest, AdvertsToggleFollowsTheDecisionMatrix) {
    struct Case {
        bool rdp;
        bool senior;
        const char* eu;  // "AdIsEU": nullptr absent (Waiting), "1" Yes, "0" No
        // Feeds a different key by mode: consent given when rdp is false, the asked mark when it
        // is true. On a visible toggle the block marker follows them in opposite ways, showing for
        // consent not given and for the asked mark set.
        bool approvedOrAsked;
        // Without rdp the toggle needs a senior player and an EU answer other than 0; with rdp a
        // senior player is enough, as the rows with EU 0 show.
        bool shown;
        bool blockShown;
    };
    const std::vector<Case> cases = {
        {false, true, nullptr, true, true, false}, {false, true, "1", false, true, true},
        {false, true, "0", true, false, false},    {false, false, "1", true, false, false},
        {true, true, "0", true, true, true},       {true, true, "0", false, true, false},
        {true, false, "1", false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "rdp " << c.rdp << " senior " << c.senior << " eu "
                                          << (c.eu ? c.eu : "-") << " approved/asked " << c.approvedOrAsked);
        TearDown();
        SetUp();
        std::map<std::string, std::string> remote{{"SeniorAge", "18"}};
        if (c.rdp) remote["RequireRDP"] = "true";
        ReadyRoot(remote);
        AddGate(c.senior);
        // A null entry leaves the key absent, which differs from a stored 0: without rdp a senior
        // player sees the toggle for the first and not for the second.
        if (c.eu) Preferences::SetInt(AdManager::AD_IS_EU_KEY, std::stoi(c.eu));
        if (c.rdp) {
            Preferences::SetInt(AdManager::kIsAskedRDPKey, c.approvedOrAsked ? 1 : 0);
        } else {
            Preferences::SetInt(GateManager::kGDPRApprovedKey, c.approvedOrAsked ? 1 : 0);
        }
        auto* popup = MakePopup();
        popup->Show();
        EXPECT_EQ(adsToggle->ActiveSelf(), c.shown);
        EXPECT_EQ(block->ActiveSelf(), c.blockShown);
        EXPECT_EQ(popup->LastLayoutTrigger(), c.shown ? "AndroidPA" : "Android");
        EXPECT_EQ(EventCount("GDPRAboutToggle"), 0) << "no event on show";
        EXPECT_EQ(EventCount("ShowSettings"), 1);
    }
}

TEST_F(SettingsHapticsTest, TogglingRestrictedProcessingTwiceReturnsToTheStart) {
    ReadyRoot({{"SeniorAge", "18"}, {"RequireRDP", "true"}});
    AddGate(true);
    // The fallback -1 tells an absent key from a stored 0; the second press writes a real 0.
    auto asked = [] { return Preferences::GetInt(AdManager::kIsAskedRDPKey, -1); };
    auto* popup = MakePopup();
    popup->Show();
    EXPECT_FALSE(block->ActiveSelf());
    popup->OnPersonalizedAdsToggle();
    EXPECT_EQ(asked(), 1);
    EXPECT_TRUE(block->ActiveSelf()) << "the marker follows IsAskedRDP";
    popup->OnPersonalizedAdsToggle();
    EXPECT_EQ(asked(), 0) << "two presses return to the first value";
    EXPECT_FALSE(block->ActiveSelf());
}

TEST_F(SettingsHapticsTest, WithoutConsentPlatformTheToggleStoresTheInverseApproval) {
    ReadyRoot({{"SeniorAge", "18"}});
    AddGate(true);
    Preferences::SetInt(AdManager::AD_IS_EU_KEY, 1);
    // Starts approved, so the press has to store 0, show the block marker and report the new
    // value, not the old one.
    Preferences::SetInt(GateManager::kGDPRApprovedKey, 1);
    auto* popup = MakePopup();
    popup->Show();
    popup->OnPersonalizedAdsToggle();
    EXPECT_FALSE(GateManager::IsGDPRPersonalizationApproved());
    EXPECT_TRUE(block->ActiveSelf());
    auto params = SdkParams("GDPRAboutToggle");
    ASSERT_TRUE(params);
    EXPECT_EQ(std::get<int64_t>((*params)["approved"]), 0);
}

TEST_F(SettingsHapticsTest, ThreeQuickTapsCopyTheDeviceId) {
    struct Case {
        float gap;
        std::vector<bool> copiedAfter;  // clipboard holds the id after each tap
    };
    // The limit lies between the two gaps. With 0.3 s the third tap copies and also opens the next
    // triple of taps 3, 4 and 5, so the fifth copies again; with 0.5 s no triple is ever
    // completed.
    const std::vector<Case> cases = {{0.3f, {false, false, true, true, true}}, {0.5f, {false, false, false, false, false}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.gap);
        TearDown();
        SetUp();
        device->SetUniqueIdentifier("device-123");
        ReadyRoot();
        auto* popup = MakePopup();
        int copies = 0;
        for (size_t i = 0; i < c.copiedAfter.size(); ++i) {
            if (i > 0) Step(1, c.gap);
            popup->TapID();
            EXPECT_EQ(device->ClipboardText() == "device-123", c.copiedAfter[i]) << "tap " << i;
        }
        // The clipboard holds the same text after a second copy, so the copies are counted from
        // the log.
        for (const auto& e : eng::Log::Captured()) copies += e.message == "copy id to clipboard" ? 1 : 0;
        EXPECT_EQ(copies, c.gap < 0.4f ? 2 : 0) << "the 3rd and the 5th tap copy";
    }
}

TEST_F(SettingsHapticsTest, RateButtonOpensTheStorePage) {
    ReadyRoot();
    eng::SceneObject::Create("RatingHelper")->AddComponent<RatingHelper>();
    auto* popup = MakePopup();
    popup->OnRate();
    Step(2);
    ASSERT_EQ(browser->OpenedLinks().size(), 1u);
    // The settings button goes straight to the store page and asks for no in-app review.
    EXPECT_EQ(review->Requests(), 0);
    EXPECT_EQ(EventCount("RatingTapInSettings"), 1);
}

}  // namespace
}  // namespace shell_tests
