// The board scene "QS_Merge" and the album scene "QS_Album" carry every object the board and
// album behaviours look up, the 14 slots lie where a finger can tell them apart, and the cameras
// draw the layers they are meant to.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "games/merge/board/MergeSlot.h"
#include "platform/anim/Animator.h"
#include "platform/engine/scene/SceneManager.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/scene/Transform.h"
#include "platform/physics/spatial/BoxCollider.h"
#include "platform/physics/layers/LayerMask.h"
#include "platform/render/camera/Camera.h"
#include "platform/render/display/Screen.h"
#include "platform/ui/canvas/Canvas.h"
#include "platform/ui/graphics/Label.h"
#include "platform/ui/canvas/RectMask.h"
#include "platform/ui/controls/ScrollView.h"
#include "platform/ui/layout/VerticalLayoutGroup.h"
#include "platform/ui/controls/Button.h"
#include "sdk/foundation/utilities/scene/GameUtilsLookup.h"
#include "shell/audio/ButtonSound.h"
#include "support/EngineFixture.h"

namespace {

using namespace eng;
using Quorvin::SDK::Utilities::GameUtils::FindDeepChild;

// The tests share no built tree: each one calls Build for its own scene and then finds objects by
// name, so renaming an object in a scene builder shows up here as a missing name.
class MergeSceneTest : public testing_support::EngineFixture {
protected:
    // Sets a 540 by 960 portrait screen before the builder runs, so that anything in the builder
    // that reads the screen size gets this one. A scene without a registered builder records a
    // failure and gives null. EXPECT is used because the fatal ASSERT forms cannot stand in a
    // function that returns a value, so callers assert on the returned root.
    SceneObject* Build(const char* scene, const char* rootName) {
        Screen::SetSize(540, 960);
        auto builder = SceneManager::BuilderOf(scene);
        EXPECT_TRUE(builder) << scene;
        if (!builder) return nullptr;
        builder(*SceneManager::GetActiveScene());
        return SceneObject::Find(rootName);
    }
    // Searches the tree below root by name. Some names occur in several branches, "CoinsText" for
    // one, and for those the tests start the search at a nearer parent.
    static SceneObject* Child(SceneObject* root, const std::string& name) { return FindDeepChild(root, name); }
};

TEST_F(MergeSceneTest, BoardTreeHasEveryNamedObject) {
    SceneObject* root = Build("QS_Merge", "MergeManager");
    ASSERT_NE(root, nullptr);
    EXPECT_NE(root->GetComponent<Animator>(), nullptr);
    // EXPECT lets the loop run on after a miss, so one run reports all the absent names.
    for (const char* name :
         {"MergeMainCamera", "UiMergeCam", "MergeCreatureCam", "UIFrontCam", "MergeArena", "CoinsPanel", "CoinIcon",
          "GemsPanel", "SpawnButton", "RvCoinsButton", "DeleteCreatureButton", "UIMerge", "FTUE",
          "AlbumButtonAnimator", "Header", "FlyButton", "BGCanvas", "CurrentCreatuePanel", "SlotStructureRoot",
          "CurrentCreatureDisplay", "AssemblePivot", "WingsPivot", "UI", "SeriesUp", "SeriesUpsCam", "SliderSeries",
          "SeriesIcon", "SeriesProgress", "Checkmark", "UIFever", "FeverTimer", "TimerFill", "EarnCoinsHolder",
          "BGPlaceholder", "SeriesName", "ZidarovGrid0", "ZidarovGrid1", "ZibbyImage", "ButtonClaimSumDynamic",
          "ButtonClaimSumRVDynamic", "SettingsButton", "InfoButton", "PetJumpButton", "FTUECloseButton"}) {
        EXPECT_NE(Child(root, name), nullptr) << name;
    }
    // Both buttons need a "Price" of their own. A search from the root would be content with one
    // of them.
    for (const char* withPrice : {"SpawnButton", "RvCoinsButton"})
        EXPECT_NE(FindDeepChild(Child(root, withPrice), "Price"), nullptr) << withPrice;
    // The slots carry a "CoinsText" too, so the search starts at the button. From the root, a
    // slot's label could stand in for a missing one here.
    EXPECT_NE(FindDeepChild(Child(root, "DeleteCreatureButton"), "CoinsText"), nullptr);
    for (const char* animated : {"Header", "AlbumButtonAnimator", "DeleteCreatureButton", "CurrentCreatureDisplay",
                                 "UI", "FTUE", "SeriesUp", "FeverTimer"})
        EXPECT_NE(Child(root, animated)->GetComponent<Animator>(), nullptr) << animated;
    // The list above accepts a "UI" anywhere in the tree; this one has to lie below "UIMerge".
    EXPECT_NE(FindDeepChild(Child(root, "UIMerge"), "UI"), nullptr);
}

TEST_F(MergeSceneTest, BoardButtonsClickLikeEveryShellButton) {
    SceneObject* root = Build("QS_Merge", "MergeManager");
    ASSERT_NE(root, nullptr);
    for (const char* name : {"SettingsButton", "InfoButton", "SpawnButton", "FlyButton", "PetJumpButton", "AlbumButton"}) {
        SceneObject* button = Child(root, name);
        ASSERT_NE(button, nullptr) << name;
        ASSERT_NE(button->GetComponent<Button>(), nullptr) << name;
        // Fetches the whole list rather than the first match, so that a sound added twice is
        // caught: two components give a size of 2 and the test stops there.
        const std::vector<ButtonSound*> sounds = button->GetComponents<ButtonSound>();
        ASSERT_EQ(sounds.size(), 1u) << name;
        EXPECT_EQ(sounds[0]->sfx, "BtnClick") << name;
    }
}

// Collects the slots from the arena, checks the parts of each, then projects each slot's
// "CreaturePos" through the main camera. The projected points are kept so that the closing loops
// can compare the slots pairwise, as a finger on the screen would have to tell them apart.
TEST_F(MergeSceneTest, FourteenSlotsInBoardOrderEachWithItsParts) {
    SceneObject* root = Build("QS_Merge", "MergeManager");
    ASSERT_NE(root, nullptr);
    Transform* arena = Child(root, "MergeArena")->GetTransform();
    std::vector<SceneObject*> slots;
    // A slot is recognised by its BoxCollider among the arena's direct children. Other objects may
    // be added to the arena freely, but one with a BoxCollider would be counted as a fifteenth
    // slot.
    for (int i = 0; i < arena->ChildCount(); ++i)
        if (arena->GetChild(i)->Owner()->GetComponent<BoxCollider>()) slots.push_back(arena->GetChild(i)->Owner());
    ASSERT_EQ(slots.size(), 14u);
    auto* cam = Child(root, "MergeMainCamera")->GetComponent<Camera>();
    ASSERT_NE(cam, nullptr);
    // With a perspective camera, equal distances in the world shrink with depth on the screen.
    // That is why the spacing below is measured in the viewport and not between world positions.
    EXPECT_FALSE(cam->Orthographic());
    std::vector<Vector3> onScreen;
    for (SceneObject* slot : slots) {
        SCOPED_TRACE(slot->Name());
        EXPECT_NE(slot->GetComponent<MergeSlot>(), nullptr);
        // Searched from the slot itself, so a part missing in one slot is not covered by its
        // neighbour's.
        for (const char* part : {"CreaturePos", "StageGlow", "LockedMark", "SlotAnims", "Creature", "Incubator",
                                 "MergeAnim", "MergeItemResult", "CoinsText", "GemText", "LevelNumber",
                                 "LevelBadgeInner", "LevelBadgeOuter", "SlotStructureRoot"})
            EXPECT_NE(FindDeepChild(slot, part), nullptr) << part;
        auto* ui = slot->GetComponent<Animator>();
        ASSERT_NE(ui, nullptr);
        EXPECT_TRUE(ui->KeepAnimatorStateOnDisable());
        EXPECT_NE(FindDeepChild(slot, "SlotAnims")->GetComponent<Animator>(), nullptr);
        EXPECT_NE(FindDeepChild(slot, "MergeAnim")->GetComponent<Animator>(), nullptr);
        EXPECT_NE(FindDeepChild(slot, "CreaturePos")->GetComponent<Animator>(), nullptr);
        // Viewport coordinates run from 0 to 1 with y upwards. On this screen the accepted band is
        // 27 to 513 pixels across and 144 to 768 pixels up from the bottom edge.
        Vector3 v = cam->WorldToViewportPoint(FindDeepChild(slot, "CreaturePos")->GetTransform()->Position());
        EXPECT_GT(v.x, 0.05f);
        EXPECT_LT(v.x, 0.95f);
        EXPECT_GT(v.y, 0.15f) << "under the buttons";
        EXPECT_LT(v.y, 0.8f) << "under the header";
        onScreen.push_back(v);
    }
    // Drops are told apart within 0.085 (merge) and 0.13 (move) of the viewport.
    for (size_t i = 0; i < onScreen.size(); ++i)
        for (size_t j = i + 1; j < onScreen.size(); ++j) {
            // Compares squares, which saves the root: 0.13 squared is 0.0169. Slots 0.1 apart in
            // both directions give 0.02 and pass, while slots 0.12 apart in x alone give 0.0144
            // and fail. The larger of the two drop distances is used, so the merge distance is
            // covered as well. The 14 slots make 91 pairs.
            const float dx = onScreen[i].x - onScreen[j].x, dy = onScreen[i].y - onScreen[j].y;
            EXPECT_GT(dx * dx + dy * dy, 0.13f * 0.13f) << i << " and " << j;
        }
}

TEST_F(MergeSceneTest, CamerasDrawTheirLayersInOrder) {
    SceneObject* root = Build("QS_Merge", "MergeManager");
    ASSERT_NE(root, nullptr);
    // Checked first, so that an unknown layer is reported by its name and not as a puzzling mask
    // difference further down.
    for (const char* layer : {"Drag", "LevelUp", "LuckyWheel", "UI", "Background"}) EXPECT_GE(LayerMask::NameToLayer(layer), 0) << layer;
    auto cam = [&](const char* name) { return Child(root, name)->GetComponent<Camera>(); };
    // Equality means that these two cameras draw their one layer and nothing else.
    EXPECT_EQ(cam("MergeCreatureCam")->CullingMask(), LayerMask::GetMask("Drag"));
    EXPECT_EQ(cam("UiMergeCam")->CullingMask(), LayerMask::GetMask("UI"));
    // The Drag layer belongs to MergeCreatureCam. If the main camera's mask held it too, an object
    // on that layer would be drawn twice.
    EXPECT_FALSE(LayerMask(cam("MergeMainCamera")->CullingMask()).Contains(LayerMask::NameToLayer("Drag")));
    // Cameras with a lower depth draw earlier. Together with the background check below, the order
    // is background, board, interface and then the Drag layer on top.
    EXPECT_LT(cam("MergeMainCamera")->Depth(), cam("UiMergeCam")->Depth());
    EXPECT_LT(cam("UiMergeCam")->Depth(), cam("MergeCreatureCam")->Depth());
    Canvas* ui = Child(root, "UIMerge")->GetComponent<Canvas>();
    ASSERT_NE(ui, nullptr);
    EXPECT_EQ(ui->GetRenderMode(), RenderMode::ScreenSpaceCamera);
    EXPECT_EQ(ui->WorldCamera(), cam("UiMergeCam"));
    Canvas* bg = Child(root, "BGCanvas")->GetComponent<Canvas>();
    ASSERT_NE(bg, nullptr);
    EXPECT_LT(bg->WorldCamera()->Depth(), cam("MergeMainCamera")->Depth());
    EXPECT_TRUE(bg->IsDrawnBy(*bg->WorldCamera()));
    EXPECT_TRUE(ui->IsDrawnBy(*cam("UiMergeCam")));
    // The background has its own, earlier camera. Drawn by the main camera as well, it would
    // appear a second time in the board's pass.
    EXPECT_FALSE(bg->IsDrawnBy(*cam("MergeMainCamera")));
}

TEST_F(MergeSceneTest, AlbumTreeHasItsScrollViewWindowAndTemplates) {
    SceneObject* root = Build("QS_Album", "MergeAlbumManager");
    ASSERT_NE(root, nullptr);
    for (const char* name : {"ScrollAlbum", "Content", "ShowCreaturePanelRoot", "CreaturePlaceholder",
                             "IncubatorPlaceholder", "CreatureName", "SeriesName", "BackButton", "CloseButton"})
        EXPECT_NE(Child(root, name), nullptr) << name;
    EXPECT_NE(Child(root, "ScrollAlbum")->GetComponent<ScrollView>(), nullptr);
    EXPECT_NE(Child(root, "Content")->GetComponent<VerticalLayoutGroup>(), nullptr);
    EXPECT_NE(Child(root, "Viewport")->GetComponent<RectMask>(), nullptr);
    EXPECT_NE(Child(root, "ShowCreaturePanelRoot")->GetComponent<Animator>(), nullptr);
    // The Label may sit on a child of the named object, and the true argument lets an inactive one
    // count.
    for (const char* label : {"CreatureName", "SeriesName"})
        EXPECT_NE(Child(root, label)->GetComponentInChildren<Label>(true), nullptr) << label;

    // The series group and the creature item are not looked up in the scene tree. They are
    // templates loaded by path, so the test makes an instance of each and searches inside it.
    SceneObject* group = Instantiate("Album/SeriesGroup");
    ASSERT_NE(group, nullptr);
    for (const char* name : {"Title", "GameBG", "Creatures", "SliderSeriesCollection", "SeriesIcon", "SeriesProgress"})
        EXPECT_NE(FindDeepChild(group, name), nullptr) << name;
    SceneObject* item = Instantiate("Album/CreatureItem");
    ASSERT_NE(item, nullptr);
    for (const char* name : {"CreatureSpot", "btnOpenCreature"}) EXPECT_NE(FindDeepChild(item, name), nullptr) << name;
}

}  // namespace
