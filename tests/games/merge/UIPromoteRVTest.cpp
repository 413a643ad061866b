// The promote offer: shown once while shown and only with an advert, and its press by advert
// outcome.
#include <gtest/gtest.h>

#include "games/merge/MergePopupsFixture.h"
#include "games/merge/board/UIPromoteRV.h"
#include "platform/anim/Animator.h"
#include "platform/engine/core/Log.h"
#include "platform/ui/graphics/Label.h"
#include "sdk/foundation/utilities/scene/GameUtilsLookup.h"

namespace merge_tests {
namespace {

class UIPromoteRVTest : public MergePopupsFixture {
protected:
    void SetUp() override {
        MergePopupsFixture::SetUp();
        eng::SceneObject* object = eng::CreateUIObject("PromoteRV", canvas->GetTransform());
        // A fatal failure here leaves SetUp with offer still null, and gtest then skips the test
        // body.
        ASSERT_TRUE(object->AddComponent<eng::Animator>()->SetController("Animators/UIPromoteRV"));
        eng::SceneObject* panel = eng::CreateUIObject("Panel", object->GetTransform());
        eng::CreateUIObject("timeTxt", panel->GetTransform())->AddComponent<eng::Label>();
        offer = object->AddComponent<UIPromoteRV>();
    }
    std::string TimeText() const {
        // The label sits below "Panel", not directly below the offer, hence the deep search. A
        // missing label yields a text that fails the comparison instead of a null access.
        auto* label = Quorvin::SDK::Utilities::GameUtils::DeepChild<eng::Label>(offer->Owner(), "timeTxt");
        return label ? label->Text() : "<missing>";
    }
    UIPromoteRV* offer = nullptr;
};

TEST_F(UIPromoteRVTest, ShowsOnlyWithAnAdvertAndOnceWhileShown) {
    ASSERT_EQ(UIPromoteRV::Instance(), offer);
    ScriptAdvert(AdFlow::PromoteTime, std::nullopt);
    EXPECT_FALSE(offer->Show(10));
    EXPECT_FALSE(offer->IsShow());
    ScriptAdvert(AdFlow::PromoteTime, AdResult::Finished);
    ASSERT_TRUE(offer->Show(10));
    EXPECT_TRUE(offer->IsShow());
    EXPECT_EQ(TimeText(), "10m");
    // The refused call must leave both the label and the stored minutes at 10, not 20.
    EXPECT_FALSE(offer->Show(20));
    EXPECT_EQ(TimeText(), "10m");
    EXPECT_EQ(offer->minutesToPromote(), 10);
    offer->Hide();
    EXPECT_FALSE(offer->IsShow());
}

TEST_F(UIPromoteRVTest, PressByAdvertOutcome) {
    const struct {
        const char* name;
        std::optional<AdResult> result;
        bool fallback;
        bool toast;
    } rows[] = {
        {"watched", AdResult::Finished, false, false},
        {"skipped", AdResult::Skipped, false, false},
        {"failed", AdResult::Failed, true, false},
        {"unavailable", std::nullopt, true, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // The log checks search captured text, so a message from an earlier row would otherwise
        // count for this one.
        eng::Log::ClearCapture();
        // Show needs an available advert even in the row that tests a missing one. The row's own
        // outcome is therefore scripted only after the offer is up, just before the press.
        ScriptAdvert(AdFlow::PromoteTime, AdResult::Finished);
        // The offer stays shown from row to row, and a repeated Show returns false, which would
        // stop the test at the assertion.
        if (!offer->IsShow()) {
            ASSERT_TRUE(offer->Show(10));
        }
        ScriptAdvert(AdFlow::PromoteTime, row.result);
        offer->MakePromote();
        Step(30);
        // Both "failed" and "unavailable" log the message, but the toast belongs to "unavailable"
        // alone.
        EXPECT_EQ(eng::Log::Contains("could not show Ad"), row.fallback);
        EXPECT_EQ(eng::Log::Contains(kToast), row.toast);
        EXPECT_TRUE(offer->IsShow()) << "the offer stays until the board hides it";
    }
}

}  // namespace
}  // namespace merge_tests
