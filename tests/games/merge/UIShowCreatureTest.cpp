/*
 * Drives the new-element window through a full life for three kinds of element: open, show the
 * views, close by itself, return the views to the pool. The fixture builds the window with a small
 * animator whose closing clip ends in an event named "Hide", so the timed close and the clip
 * together bring the window to OFF. One window serves every row, so each row also relies on the
 * one before having ended cleanly.
 */
#include "games/merge/album/UIShowCreature.h"

#include <gtest/gtest.h>

#include "games/merge/elements/IncubatorElement.h"
#include "games/merge/elements/MergeElementFactory.h"
#include "games/merge/MergeElementsFixture.h"
#include "games/common/PlayGameElement.h"
#include "platform/physics/layers/LayerMask.h"

namespace merge_tests {
namespace {

class UIShowCreatureTest : public MergeElementsFixture {
protected:
    UIShowCreature* MakeWindow() {
        // "Open" loops, so only the "Close" trigger leaves it, from whatever state is current. The
        // closing clip lasts 0.3 s and fires its event at its very end, which places OFF about 3.3
        // s after Show.
        nlohmann::json json = {
            {"parameters", {{{"name", "Close"}, {"type", "trigger"}}}},
            {"layers",
             {{{"name", "Base Layer"},
               {"defaultState", "Open"},
               {"states",
                {{{"name", "Open"}, {"length", 1}, {"loop", true}},
                 {{"name", "Close"}, {"length", 0.3}, {"events", {{{"time", 0.3}, {"function", "Hide"}}}}}}},
               {"anyState", {{{"to", "Close"}, {"conditions", {{{"parameter", "Close"}}}}}}}}}}};
        eng::SceneObject* root = eng::SceneObject::Create("ShowCreaturePanelRoot");
        root->AddComponent<eng::Animator>()->SetRuntimeAnimatorController(eng::AnimatorController::FromJson(json, "Window"));
        Child(root, "CreaturePlaceholder");
        Child(root, "IncubatorPlaceholder");
        eng::CreateUIObject("Text", Child(root, "CreatureName")->GetTransform())->AddComponent<eng::Label>();
        eng::CreateUIObject("Text", Child(root, "SeriesName")->GetTransform())->AddComponent<eng::Label>();
        auto* window = root->AddComponent<UIShowCreature>();
        // Starts inactive, so the ActiveSelf check after Show proves that Show itself activated
        // the window.
        root->SetActive(false);
        return window;
    }
    static eng::Label* NameLabel(UIShowCreature* w, const char* holder) {
        // The true argument takes in inactive objects, so the label is found whatever the window's
        // state.
        return Quorvin::SDK::Utilities::GameUtils::DeepChild(w->Owner(), holder)->GetComponentInChildren<eng::Label>(true);
    }
};

TEST_F(UIShowCreatureTest, WindowPerKindClosesItselfAndGivesTheViewsBack) {
    struct Row {
        const char* name;
        GameElementType type;
        int level;
        bool shown, egg;
    };
    UIShowCreature* window = MakeWindow();
    for (const Row& row : {Row{"creature with its egg", GameElementType::Creature, 12, true, true},
                           Row{"vehicle without egg", GameElementType::Vehicle, 1, true, false},
                           Row{"wings show nothing", GameElementType::Wings, 1, false, false}}) {
        SCOPED_TRACE(row.name);
        window->Show(row.type, row.level);
        EXPECT_TRUE(window->IsOpen());
        EXPECT_TRUE(window->Owner()->ActiveSelf());
        EXPECT_EQ(window->newCreatureToShow() != nullptr, row.shown);
        EXPECT_EQ(window->incubatorToShow() != nullptr, row.egg);
        // Wings open the window without any view, so the layer and shadow checks are skipped for
        // that row.
        if (PlayGameElement* view = window->newCreatureToShow()) {
            EXPECT_EQ(view->Owner()->Layer(), eng::LayerMask::NameToLayer("LevelUp"));
            EXPECT_TRUE(view->IsShadow());
        }
        if (row.type == GameElementType::Creature) {
            EXPECT_EQ(NameLabel(window, "CreatureName")->Text(), data->GetCreature(12)->title);
            EXPECT_EQ(NameLabel(window, "SeriesName")->Text(), data->GetSeriesTitle(1));
        }
        window->Show(GameElementType::Vehicle, 2);  // ignored while open
        Step(170);  // 2.83 s
        EXPECT_EQ(window->GetState(), UIShowCreature::State::SHOW);
        // 185 frames are 3.08 s, just past the limit of 3 s, while the closing clip may still be
        // playing.
        Step(15);
        EXPECT_NE(window->GetState(), UIShowCreature::State::SHOW) << "closes itself after 3 s";
        // 215 frames are 3.58 s, beyond 3 s of showing plus 0.3 s of closing.
        Step(30);
        EXPECT_EQ(window->GetState(), UIShowCreature::State::OFF);
        EXPECT_FALSE(window->Owner()->ActiveSelf());
        EXPECT_EQ(MergeElementFactory::ElementsPool().GetOccupiedCount(), 0) << "views are back in the pool";
        window->Hide();  // a second hide is harmless
    }
}

}  // namespace
}  // namespace merge_tests
