// The road of one move on the shipped board scene: a finger drags a creature onto its equal, and
// another onto the delete button, through the touch package frame by frame.
#include <gtest/gtest.h>

#include "games/merge/elements/MergableElement.h"
#include "games/merge/elements/MergeElementFactory.h"
#include "games/merge/board/MergeManager.h"
#include "games/merge/board/MergeSlot.h"
#include "platform/engine/scene/SceneManager.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/scene/Transform.h"
#include "platform/input/Touch.h"
#include "platform/render/camera/Camera.h"
#include "platform/render/display/Screen.h"
#include "platform/ui/canvas/RectTransform.h"
#include "progress/content/GameElementInfo.h"
#include "progress/MergeDataFixture.h"
#include "progress/player/UserData.h"
#include "sdk/foundation/utilities/scene/GameUtilsLookup.h"
#include "shell/navigation/FlowManager.h"

namespace {

namespace GameUtils = Quorvin::SDK::Utilities::GameUtils;
using State = MergeManager::State;

// Plays whole moves on the board scene made by its registered builder, then compares slot states
// and saved records with what the move should leave. The set-up ends with the board shown and idle
// and the cameras found, so a test fills slots with PutCreature, turns slots into screen pixels
// and passes these to Drag. The touches go in as simulated finger events, and the frames stepped
// between them let the board react.
class MergeBoardSceneTest : public mergedata_tests::MergeDataFixture {
protected:
    void SetUp() override {
        MergeDataFixture::SetUp();
        // SlotScreen gives pixels, which depend on the screen size, so the size is fixed before
        // the scene is built.
        eng::Screen::SetSize(540, 960);
        MakeShipped();
        UserData::SetTutorialState(UserData::TutorialState::DONE);
        eng::SceneObject::Create("Flow")->AddComponent<FlowManager>()->SetEnabled(false);
        auto builder = eng::SceneManager::BuilderOf(MergeManager::kSceneName);
        // A fatal failure in SetUp makes gtest skip the test body, so the tests can use board
        // without checking it again.
        ASSERT_TRUE(builder);
        builder(*eng::SceneManager::GetActiveScene());
        board = MergeManager::Instance();
        ASSERT_TRUE(board);
        board->Show();
        ASSERT_TRUE(StepUntil([this] { return board->GetState() == State::IDLE; }, 60));
        cam = GameUtils::DeepChild<eng::Camera>(board->Owner(), "MergeMainCamera");
        uiCam = GameUtils::DeepChild<eng::Camera>(board->Owner(), "UiMergeCam");
    }

    MergeSlot* SlotAt(int i) const { return board->Slots().at(static_cast<size_t>(i)); }
    eng::Vector2 SlotScreen(int i) const {
        eng::Vector3 s = cam->WorldToScreenPoint(SlotAt(i)->position());
        return {s.x, s.y};
    }
    // The null check is an EXPECT because ASSERT needs a function returning void; on failure
    // nothing is attached and the caller gets null.
    MergableElement* PutCreature(int slot, int level) {
        MergableElement* e = MergeElementFactory::MakeMergableCreature(level);
        EXPECT_TRUE(e);
        if (e) SlotAt(slot)->AttachElement(e, true, true);
        return e;
    }
    /// Finger 0 down at from, ten moves to to, thirty frames held there, then up.
    void Drag(const eng::Vector2& from, const eng::Vector2& to) {
        eng::Touch::SimulateDown(0, from);
        Step();
        for (int i = 1; i <= 10; ++i) {
            eng::Touch::SimulateMove(0, from + (to - from) * (float(i) / 10.0f));
            Step();
        }
        // The dragged element trails the finger, so the hold lets it arrive before the release
        // decides the drop.
        Step(30);
        eng::Touch::SimulateUp(0, to);
        Step();
    }
    // A slot without a record gives ("?", -2), which cannot be mistaken for the saved empty slot,
    // ("", -1).
    static std::pair<std::string, int> Record(int slot) {
        auto info = UserData::GetSlot(std::to_string(slot));
        return info ? std::make_pair(info->elementTypeName, info->elementLevel) : std::make_pair(std::string("?"), -2);
    }

    MergeManager* board = nullptr;
    eng::Camera* cam = nullptr;
    eng::Camera* uiCam = nullptr;
};

TEST_F(MergeBoardSceneTest, DraggingOntoAnEqualCreatureMergesIt) {
    UserData::SetCurrentLevel(GameElementType::Creature, 0);
    PutCreature(4, 0);
    PutCreature(5, 0);
    Drag(SlotScreen(4), SlotScreen(5));
    EXPECT_EQ(SlotAt(5)->GetState(), MergeSlot::State::Merge);
    ASSERT_TRUE(StepUntil([&] { return SlotAt(5)->GetState() == MergeSlot::State::Occupied; }, 300));
    EXPECT_EQ(Record(4), std::make_pair(std::string(""), -1));
    EXPECT_EQ(Record(5), std::make_pair(std::string("Creature"), 1));
    EXPECT_EQ(SlotAt(5)->tenant()->GetTransform()->Parent(), SlotAt(5)->CreaturePos());
    EXPECT_EQ(UserData::GetCurrentLevel(GameElementType::Creature), 1);
}

// The second creature is needed: throwing away the only element of the player's top level, here 0,
// is refused.
TEST_F(MergeBoardSceneTest, DraggingOntoTheDeleteButtonThrowsTheCreatureAway) {
    UserData::SetCurrentLevel(GameElementType::Creature, 0);
    PutCreature(4, 0);
    PutCreature(5, 0);
    eng::SceneObject* bin = GameUtils::DeepChild(board->Owner(), "DeleteCreatureButton");
    ASSERT_TRUE(bin && bin->ActiveInHierarchy());
    // The middle of the button as drawn.
    const auto corners = bin->GetComponent<eng::RectTransform>()->GetWorldCorners();
    // Corners 0 and 2 lie diagonally opposite, so half their sum is the centre. The button is
    // projected with the UI camera, while slots go through the board camera.
    const eng::Vector3 target = uiCam->WorldToScreenPoint((corners[0] + corners[2]) * 0.5f);
    Drag(SlotScreen(4), {target.x, target.y});
    // The thrown element stays in deletedElem for some frames after the release; forty are enough
    // for it to be gone.
    Step(40);
    EXPECT_EQ(Record(4), std::make_pair(std::string(""), -1));
    EXPECT_EQ(Record(5), std::make_pair(std::string("Creature"), 0));
    EXPECT_EQ(board->deletedElem(), nullptr);
    EXPECT_EQ(board->GetState(), State::IDLE);
}

}  // namespace
