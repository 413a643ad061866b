// The pet-jump widgets on their own objects: progress bar timing, the sack counter, the
// background fade-out waiting for play, the end panels' states and coin fly, the quit popup.
#include <gtest/gtest.h>

#include "games/petjump/ui/EndOfBonusLevelUI.h"
#include "games/petjump/ui/GameBoxesPanel.h"
#include "games/petjump/popups/GameContinuePopup.h"
#include "games/petjump/popups/GameQuitPopup.h"
#include "games/petjump/ui/InventoryProgressBar.h"
#include "games/petjump/scene/PetjumpBackground.h"
#include "games/petjump/round/PetjumpGame.h"
#include "platform/anim/Animator.h"
#include "platform/engine/scene/Lifetime.h"
#include "platform/engine/prefs/Preferences.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/render/renderers/ParticleSystem.h"
#include "platform/render/renderers/SpriteRenderer.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/graphics/Label.h"
#include "platform/ui/canvas/RectTransform.h"
#include "progress/player/UserData.h"
#include "shell/ui/CreditTextView.h"
#include "support/EngineFixture.h"

namespace {

using eng::SceneObject;
// These tests run each widget without the game scene: they build a small tree of named objects,
// add the component under test once its children exist, then drive it by direct calls and steps of
// kDt. Time passes only through Step, so a check made straight after a call sees what that call
// did by itself. Results are read from the widget's own state, from its label or rect, or from
// callbacks that count or record their runs.
constexpr float kDt = 1.0f / 60.0f;

class PetjumpHudTest : public testing_support::EngineFixture {
protected:
    static SceneObject* Ui(const char* name, eng::Transform* parent) { return eng::CreateUIObject(name, parent); }
    // FillMin at x = 10 and FillMax at x = 110 set the range of the fill: a full bar is 110 wide
    // and a half-full one 60. The markers and the label are found by name, so the names are part
    // of the setup.
    InventoryProgressBar* MakeProgressBar() {
        SceneObject* bar = Ui("PetjumpProgressBar", nullptr);
        Ui("ProgressLabel", bar->GetTransform())->AddComponent<eng::Label>();
        SceneObject* fill = Ui("ProgressFill", bar->GetTransform());
        Ui("FillMin", fill->GetTransform())->GetComponent<eng::RectTransform>()->SetAnchoredPosition({10, 0});
        Ui("FillMax", fill->GetTransform())->GetComponent<eng::RectTransform>()->SetAnchoredPosition({110, 0});
        return bar->AddComponent<InventoryProgressBar>();
    }
    // Works only on a bar from MakeProgressBar, as the found child is used without a null check.
    static std::string LabelOf(InventoryProgressBar* bar) {
        return bar->GetTransform()->Find("ProgressLabel")->Owner()->GetComponent<eng::Label>()->Text();
    }
};

TEST_F(PetjumpHudTest, ProgressBarAnimationTakesPointTwoPerStepPlusPointThreeCappedAtOne) {
    struct Row {
        const char* name;
        int from, to;
        float duration;
    };
    // Traced by 0.2 x steps + 0.3: one step gives 0.5, three steps (2 to 5) give 0.9, and ten
    // steps would give 2.3 but are cut to 1.
    const Row rows[] = {{"one step", 0, 1, 0.5f}, {"ten steps hit the cap", 0, 10, 1.0f}, {"three steps", 2, 5, 0.9f}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        InventoryProgressBar* bar = MakeProgressBar();
        // Puts the bar at the start value without animation, so that Set counts its steps from
        // there.
        bar->SetNow(row.from, 10);
        EXPECT_FLOAT_EQ(bar->Set(row.to, 10, true, 0), row.duration);
        // The cast cuts off the fraction, so a quotient just below a whole number loses a frame.
        // The checks therefore stand about two frames before and two after the end: for 0.5 s,
        // near frames 28 and 32.
        const int frames = static_cast<int>(row.duration / kDt);
        Step(frames - 2, kDt);
        // LastPos takes the new value only when the animation ends, not when Set is called.
        EXPECT_NE(bar->LastPos(), row.to);
        Step(4, kDt);
        EXPECT_EQ(bar->LastPos(), row.to);
        EXPECT_EQ(LabelOf(bar), std::to_string(row.to) + "/10");
        eng::Destroy(bar->Owner());
    }
}

// With no step to go there is nothing to animate: the values must be final without a single Step
// between Set and the checks.
TEST_F(PetjumpHudTest, ProgressBarSetToItsPositionEndsAtOnce) {
    InventoryProgressBar* bar = MakeProgressBar();
    bar->SetNow(3, 6);
    bar->Set(3, 6, true, 0);
    EXPECT_EQ(bar->LastPos(), 3);
    EXPECT_EQ(bar->PosMid(), 3);
    auto* fill = bar->GetTransform()->Find("ProgressFill")->Owner()->GetComponent<eng::RectTransform>();
    EXPECT_FLOAT_EQ(fill->SizeDelta().x, 60);  // 10 + 0.5 x (110 - 10)
}

// Each Set with true stands for one flight, and its total stays hidden until an arrival. The first
// AfterCoinFly then jumps from 0 straight to 2, not to 1, because the newest total replaces the
// earlier one.
TEST_F(PetjumpHudTest, SackShowsTheLatestTotalWhenTheFirstOfTwoFlightsArrives) {
    SceneObject* sack = Ui("SackPanel", nullptr);
    Ui("SackIcon", sack->GetTransform());
    SceneObject* text = Ui("SacksText", sack->GetTransform());
    text->AddComponent<eng::Label>();
    auto* credit = text->AddComponent<CreditTextView>();
    SceneObject* fx = SceneObject::Create("SacksEffect", sack->GetTransform());
    fx->AddComponent<eng::ParticleSystem>();
    auto* panel = sack->AddComponent<GameBoxesPanel>();
    panel->Set(1, true);
    panel->Set(2, true);
    EXPECT_EQ(panel->Val(), 0);
    panel->AfterCoinFly();
    EXPECT_EQ(panel->Val(), 2);
    // The text view gets the same target as the panel, so the number on screen ends at the panel's
    // value.
    EXPECT_EQ(credit->valTo().Val(), 2);
    panel->AfterCoinFly();  // the second arrival only plays the effect
    EXPECT_EQ(panel->Val(), 2);
}

// The background is never handed the game object here, yet its fade-out waits for that game to be
// in play.
TEST_F(PetjumpHudTest, BackgroundFadesOutOnlyOncePlayResumes) {
    SceneObject* stage = SceneObject::Create("Stage");
    auto* game = stage->AddComponent<PetjumpGame>();
    SceneObject* bgGo = SceneObject::Create("TransitionBG");
    for (const char* n : {"FarBoxTop", "FarBox", "FarGradientTop", "FarGradientBottom"})
        SceneObject::Create(n, bgGo->GetTransform())->AddComponent<eng::SpriteRenderer>();
    auto* bg = bgGo->AddComponent<PetjumpBackground>();
    // Starts from the hidden state, so the later active check proves that ShowWithFade switched
    // the object on.
    bg->Hide();
    bg->ShowWithFade(0, 0);
    EXPECT_TRUE(bgGo->ActiveSelf());
    EXPECT_EQ(bg->Alpha(), 1);  // opaque in the same frame
    bg->HideWithFade(0, 0.26f);
    // 60 frames are a full second, far beyond the 0.26 s fade, so only the game's state can be
    // holding it back.
    Step(60, kDt);  // the game is not in play
    EXPECT_TRUE(bgGo->ActiveSelf());
    EXPECT_EQ(bg->Alpha(), 1);
    game->Reset(true);  // PLAY
    // 20 frames are about 0.33 s, enough for the 0.26 s fade and the switching off that follows
    // it.
    Step(20, kDt);
    EXPECT_FALSE(bgGo->ActiveSelf());
    EXPECT_EQ(bg->Alpha(), 0);
}

// Covers both ways out of the popup: confirming runs only the first action, hiding runs only the
// second, and either one runs once per Show.
TEST_F(PetjumpHudTest, QuitPopupHidesBeforeTheAdvertAndForgetsItsActions) {
    SceneObject* object = Ui("GameQuitPopup", nullptr);
    auto* popup = object->AddComponent<GameQuitPopup>();
    std::vector<std::string> calls;
    // The recorded text depends on whether the popup is still active, so finding plain "confirm"
    // also proves that it was hidden before the action ran.
    popup->Show([&] { calls.push_back(object->ActiveSelf() ? "confirm while shown" : "confirm"); },
                [&] { calls.push_back("cancel"); });
    popup->OnConfirm();  // no advertising manager: the confirmation runs at once, hidden
    EXPECT_EQ(calls, std::vector<std::string>{"confirm"});
    popup->Hide();  // a later close-all runs nothing
    EXPECT_EQ(calls, std::vector<std::string>{"confirm"});

    // The list still holds the first "confirm". The first Hide adds one "cancel", and the second
    // finds no action left to run.
    popup->Show([&] { calls.push_back("confirm"); }, [&] { calls.push_back("cancel"); });
    popup->Hide();
    popup->Hide();
    EXPECT_EQ(calls, (std::vector<std::string>{"confirm", "cancel"}));
}

TEST_F(PetjumpHudTest, ContinuePopupOffersOnlyWithinItsLimits) {
    SceneObject* object = Ui("GameContinuePopup", nullptr);
    Ui("ProgressFillMask", object->GetTransform())->AddComponent<eng::Image>();
    auto* popup = object->AddComponent<GameContinuePopup>();
    // Switched off beforehand, so that the check at the end shows Show did not open it.
    object->SetActive(false);
    int stops = 0;
    // The session count is static and not tied to a popup object. Expecting exactly 2 needs it to
    // stand at 0 when the test begins.
    GameContinuePopup::GameStarted();
    GameContinuePopup::GameStarted();
    EXPECT_EQ(GameContinuePopup::GetGameSessionCount(), 2);
    popup->Show("Petjump", [] {}, [&] { ++stops; });  // the default maximum of 0 never offers
    // When no offer is made the stop action runs inside Show itself, so the caller's flow goes on
    // without waiting for a popup.
    EXPECT_EQ(stops, 1);
    EXPECT_FALSE(object->ActiveSelf());
}

TEST_F(PetjumpHudTest, BonusPanelShowsOnlyFromOffCreditsOnceAndFinishesOnce) {
    SceneObject* panelGo = Ui("EndOfBonusLevelUI", nullptr);
    Ui("EarnMoneyButton", panelGo->GetTransform())->AddComponent<eng::Button>();
    SceneObject* container = Ui("RunCounterContainer", panelGo->GetTransform());
    auto* amount = Ui("CoinsAmt", container->GetTransform())->AddComponent<eng::Label>();
    auto* panel = panelGo->AddComponent<EndOfBonusLevelUI>();
    panel->Hide();
    // The first action adds 1 and the second adds 100, so the sum tells which of them ran and how
    // often: 1 means the first ran once and the second never did.
    int finished = 0;
    const double coins = UserData::Coins().Val();
    panel->Show(nullptr, GameCurrencyType(25), [&] { ++finished; });
    EXPECT_EQ(panel->GetState(), EndOfLevelUI::State::SHOW);
    EXPECT_EQ(amount->Text(), "25");
    panel->Show(nullptr, GameCurrencyType(40), [&] { finished += 100; });  // ignored outside OFF
    panel->ContinueFlow();  // no advertising manager: the coins fly at once
    panel->ContinueFlow();
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(panel->GetState(), EndOfLevelUI::State::OFF);
    EXPECT_DOUBLE_EQ(UserData::Coins().Val(), coins + 40);
}

}  // namespace
