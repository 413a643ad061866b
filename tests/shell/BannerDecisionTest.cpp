/*
 * Checks when a banner ad is requested: first how a screen name is matched against a list, then
 * which calls UpdateBanner makes as the screen and the modal panels change. The fixture installs a
 * recording ad backend, and each later step clears the record, changes one condition and compares
 * the new calls.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "shell/startup/AdOffers.h"
#include "shell/startup/AppManager.h"
#include "shell/startup/BannerDecision.h"
#include "shell/ui/ModalPanel.h"
#include "platform/engine/scene/SceneObject.h"
#include "support/EngineFixture.h"
#include "FlowFixture.h"

namespace {

// Commas, semicolons and spaces separate names, but an underscore is part of a word, so
// "Merge_Old" does not match "Merge".
TEST(BannerDecisionTest, ScreensMatchAsWholeWordsIgnoringCase) {
    struct Case {
        const char* screens;
        const char* screen;
        bool match;
    } cases[] = {
        {"Merge", "Merge", true},
        {"Merge", "merge", true},
        {"merge", "MERGE", true},
        {"Merge", "MergeAlbum", false},
        {"MergeAlbum", "Merge", false},
        {"Merge,MergeAlbum,PetJump", "PetJump", true},
        {"Merge, MergeAlbum; PetJump", "MergeAlbum", true},
        {"Merge,MergeAlbum,PetJump", "CanonGame", false},
        {"*", "CanonGame", true},
        {"Merge,*", "CanonGame", true},
        {"", "Merge", false},
        {"Merge,MergeAlbum,PetJump", "", false},  // a screen not yet named matches only "*"
        {"*", "", true},
        {"Merge_Old", "Merge", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(BannerDecision::IsBannerScreen(c.screens, c.screen), c.match) << c.screens << " / " << c.screen;
}

class UpdateBannerTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The recorder is a fixture member, and gtest builds a new fixture for each test, so the
        // call list starts empty.
        AdOffers::SetBackendForTests(&ads);
    }
    shell_tests::RecordingAds ads;
};

TEST_F(UpdateBannerTest, RequestsTheBannerOnlyWithoutAModalPanel) {
    AppManager::SetAnalyticsScreen("Merge", "");
    BannerDecision::UpdateBanner();
    EXPECT_EQ(ads.calls, (std::vector<std::string>{"banner", "no panel"}));

    ads.calls.clear();
    auto* popup = eng::SceneObject::Create("Settings");
    popup->AddComponent<ModalPanel>();
    BannerDecision::UpdateBanner();
    // With a panel open, only the panel state is reported and no banner is requested.
    EXPECT_EQ(ads.calls, std::vector<std::string>{"panel showing"});

    ads.calls.clear();
    // Deactivating the panel is enough to bring the banner back; it need not be destroyed.
    popup->SetActive(false);
    BannerDecision::UpdateBanner();
    EXPECT_EQ(ads.calls, (std::vector<std::string>{"banner", "no panel"}));

    ads.calls.clear();
    // An unlisted screen hides the banner and sends no panel report, although no panel is open.
    AppManager::SetAnalyticsScreen("CanonGame", "");  // not in the default list
    BannerDecision::UpdateBanner();
    EXPECT_EQ(ads.calls, std::vector<std::string>{"hide banner"});
}

}  // namespace
