// Every element template the shipped merge content names exists and carries the children and
// animator parameters the board, the factory, the displays and the flight game look up.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "content/ContentIds.h"
#include "games/common/BoneChain.h"
#include "games/merge/elements/CreatureEyeFollow.h"
#include "games/merge/elements/IncubatorElement.h"
#include "games/common/MergeCreaturesBounds.h"
#include "games/merge/elements/MoneyBoxElement.h"
#include "games/common/PlayGameElement.h"
#include "platform/anim/Animator.h"
#include "platform/engine/scene/Lifetime.h"
#include "platform/engine/resources/Resources.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/scene/Transform.h"
#include "platform/render/assets/Sprite.h"
#include "platform/ui/canvas/Canvas.h"
#include "platform/ui/graphics/Label.h"
#include "sdk/foundation/utilities/scene/GameUtilsLookup.h"
#include "support/EngineFixture.h"

namespace {

using namespace eng;
using Quorvin::SDK::Utilities::GameUtils::FindDeepChild;

class ElementTemplatesTest : public testing_support::EngineFixture {};

// One kind of element: the templates to instantiate, the children each of them must hold at any
// depth, and the animator parameters the game sets by name.
struct KindRow {
    const char* kind;
    std::vector<std::string> paths;
    std::vector<std::string> children;
    std::vector<std::string> rootParameters;  // on the root's animator
};

// A missing animator counts as a missing parameter, so a template without one fails the
// expectation instead of crashing. A kind with no root parameters never gets here and needs no
// animator on its root.
bool HasParameter(const Animator* animator, const std::string& name) {
    return animator && animator->HasParameter(name);
}

TEST_F(ElementTemplatesTest, EveryNamedTemplateHasTheChildrenThePartsLookUp) {
    const content_test::ContentIds ids = content_test::ReadContentIds();
    // The series count is pinned, so content that failed to load stops the test here. Adding a
    // series to the data means changing this number too.
    ASSERT_EQ(ids.seriesCount, 5);
    // The egg row has no root parameters because its animator sits on the child "box0001"; the
    // countdown test below checks that one.
    const std::vector<KindRow> rows = {
        {"creature", ids.creatures,
         {"Shadow", "CanonGameBounds", "Socket_Head", "Socket_Hand_L", "QD_Eye_All_L", "QD_Eye_All_R", "QD_Iris",
          "EdgeL", "EdgeR"},
         {"Idle1", "Idle2", "Idle3", "Idle4", "Idle5", "Idle6", "Idle7", "Idle8"}},
        {"egg", ids.eggs,
         {"Shadow", "CanonGameBounds", "box0001", "SeriesTitle", "CreatureName", "Canvas", "txtTimeLeft",
          "background"},
         {}},
        {"money box", ids.moneyBoxes, {"Shadow", "CanonGameBounds", "Canvas", "txtTimeLeft", "background", "CoinsPos"},
         {"Timer", "Ready", "Open"}},
        {"vehicle", ids.vehicles, {"Shadow", "CanonGameBounds", "ZibbyPivot", "WingPivotLeft", "WingPivotRight"},
         {"MergeGrid", "MergeTop", "UseFuel"}},
        {"wings", ids.wings, {"Shadow", "CanonGameBounds", "WingsPivotLeft", "WingsPivotRight"},
         {"MergeGrid", "MergeTop", "UseFuel"}},
    };
    for (const KindRow& row : rows) {
        SCOPED_TRACE(row.kind);
        // With an empty list the inner loop would run zero times and the kind would pass
        // unchecked.
        EXPECT_FALSE(row.paths.empty());
        for (const std::string& path : row.paths) {
            SCOPED_TRACE(path);
            SceneObject* object = Instantiate(path);
            ASSERT_NE(object, nullptr);
            // The instance must be named after the part of the path behind the first slash:
            // "Creatures/QD_S01_00" gives "QD_S01_00".
            EXPECT_EQ(object->Name(), path.substr(path.find('/') + 1));
            // Missing children are only recorded, so one run reports all the gaps of a template.
            // The null object above is asserted instead, since everything after it uses the
            // pointer.
            for (const std::string& child : row.children)
                EXPECT_NE(FindDeepChild(object, child), nullptr) << "missing " << child;
            auto* animator = object->GetComponent<Animator>();
            for (const std::string& p : row.rootParameters) EXPECT_TRUE(HasParameter(animator, p)) << p;
            // Each instance is removed at once, so the scene does not fill up with every creature,
            // egg and vehicle while the loop runs.
            DestroyNow(object);
        }
    }
}

// Where the first test looks at names, this one looks at components: each kind must carry its own
// element component on the root, and creatures also need eyes, bounds and bone chains.
TEST_F(ElementTemplatesTest, ViewsBoundsBonesAndEyesOnTheTemplates) {
    const content_test::ContentIds ids = content_test::ReadContentIds();
    for (const std::string& path : ids.creatures) {
        SCOPED_TRACE(path);
        SceneObject* object = Instantiate(path);
        EXPECT_NE(object->GetComponent<PlayGameElement>(), nullptr);
        EXPECT_NE(object->GetComponent<CreatureEyeFollow>(), nullptr);
        auto* bounds = object->GetComponent<MergeCreaturesBounds>();
        ASSERT_NE(bounds, nullptr);
        // The component being present is not enough: a height left at zero, or anything up to 0.5,
        // fails here.
        EXPECT_GT(bounds->boundsY(), 0.5f);
        // The chain must sit on the socket object itself, because GetComponent is called on the
        // child that was found and not on its parents or children.
        for (const char* socket : {"Socket_Head", "Socket_Hand_L"})
            EXPECT_NE(FindDeepChild(object, socket)->GetComponent<BoneChain>(), nullptr) << socket;
        DestroyNow(object);
    }
    for (const std::string& path : ids.eggs) {
        SceneObject* object = Instantiate(path);
        EXPECT_NE(object->GetComponent<IncubatorElement>(), nullptr) << path;
        EXPECT_NE(object->GetComponent<MergeCreaturesBounds>(), nullptr) << path;
        DestroyNow(object);
    }
    for (const std::string& path : ids.moneyBoxes) EXPECT_NE(Instantiate(path)->GetComponent<MoneyBoxElement>(), nullptr) << path;
    // Vehicles and wings are held to the same single requirement, so the loop walks pointers to
    // both lists and copies neither.
    for (const auto* list : {&ids.vehicles, &ids.wings})
        for (const std::string& path : *list) EXPECT_NE(Instantiate(path)->GetComponent<PlayGameElement>(), nullptr) << path;
}

TEST_F(ElementTemplatesTest, CountdownLabelsSitOnACanvasAndEggsHaveTheirOwnAnimator) {
    const content_test::ContentIds ids = content_test::ReadContentIds();
    // Samples stand for their kinds here: the first and last egg and the first money box. The
    // first test already looks for these children in every egg and money box.
    for (const std::string& path : {ids.eggs.front(), ids.eggs.back(), ids.moneyBoxes.front()}) {
        SCOPED_TRACE(path);
        SceneObject* object = Instantiate(path);
        ASSERT_NE(object, nullptr);
        SceneObject* text = FindDeepChild(object, "txtTimeLeft");
        ASSERT_NE(text, nullptr);
        EXPECT_NE(text->GetComponent<Label>(), nullptr);
        Canvas* canvas = FindDeepChild(object, "Canvas")->GetComponent<Canvas>();
        ASSERT_NE(canvas, nullptr);
        // Finding a canvas by name does not prove the label belongs to it. The canvas resolved
        // from the label must be that very one, so a label moved out from under it fails.
        EXPECT_EQ(Canvas::Of(text), canvas);
        DestroyNow(object);
    }
    SceneObject* egg = Instantiate(ids.eggs.front());
    // Eggs are animated on the inner box, not on the root, so its parameters are checked on this
    // child.
    Animator* box = FindDeepChild(egg, "box0001")->GetComponent<Animator>();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->HasParameter("Open"));
    EXPECT_TRUE(box->HasParameter("ShowStats"));
    // The label may sit on the named object or somewhere below it, so the search covers the
    // children as well.
    EXPECT_NE(FindDeepChild(egg, "SeriesTitle")->GetComponentInChildren<Label>(true), nullptr);
    EXPECT_NE(FindDeepChild(egg, "CreatureName")->GetComponentInChildren<Label>(true), nullptr);
}

TEST_F(ElementTemplatesTest, StagesBackgroundsButtonsAndSpritesOfTheContent) {
    const content_test::ContentIds ids = content_test::ReadContentIds();
    for (const std::string& path : ids.slots) {
        SCOPED_TRACE(path);
        SceneObject* object = Instantiate(path);
        ASSERT_NE(object, nullptr);
        // Slot templates need only contain "SlotStructure" in their name. Unlike the elements
        // above, the name does not have to match the path.
        EXPECT_NE(object->Name().find("SlotStructure"), std::string::npos);
    }
    // Backgrounds are not listed in the data. Their names are built from the series number,
    // starting at 1 and padded to two digits: 3 gives "Series03" and 12 would give "Series12". A
    // new series therefore needs a background with the next number.
    for (int s = 1; s <= ids.seriesCount; ++s) {
        const std::string name = std::string("Series") + (s < 10 ? "0" : "") + std::to_string(s);
        SCOPED_TRACE(name);
        SceneObject* object = Instantiate("MergeBackgrounds/" + name);
        ASSERT_NE(object, nullptr);
        EXPECT_EQ(object->Name(), name);
    }
    for (const char* still : {"LuckyWheelPressable", "FeverModePressable"}) EXPECT_NE(Instantiate(still), nullptr) << still;
    // This list mixes the creatures' dark silhouettes with the progress icon and header background
    // of each series, so the path printed on failure tells which picture is missing.
    for (const std::string& sprite : ids.sprites) EXPECT_NE(Resources::Load<Sprite>(sprite), nullptr) << sprite;
}

}  // namespace
