/*
 * Supplies the content and scene objects that the element tests load. SetUp runs the base fixture,
 * defines the layers, builds the records and only then registers templates, because the template
 * paths are read from the records. A template is a function that assembles a new object tree when
 * an element is loaded, with parts chosen by Kind. The static helpers then let tests find children
 * by name and read the animator's state.
 */
#pragma once
// A fresh engine with small merge content (two series of ten creatures, three vehicles, three
// wings) and an element template for every record: an animator whose triggers each lead to a
// state of the trigger's name (so the current state tells the last trigger), "Shadow",
// "CanonGameBounds", bone chains on creatures, the egg's "box0001" and titles, and the
// countdown canvas of eggs and boxes.
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "games/common/BoneChain.h"
#include "games/common/MergeCreaturesBounds.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/engine/resources/Resources.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/physics/layers/LayerMask.h"
#include "platform/ui/canvas/Canvas.h"
#include "platform/ui/graphics/Label.h"
#include "platform/ui/canvas/RectTransform.h"
#include "progress/MergeDataFixture.h"
#include "sdk/foundation/utilities/scene/GameUtilsLookup.h"

namespace merge_tests {

/// A controller with one state per trigger (plus "Start"), entered from any state.
inline std::shared_ptr<eng::AnimatorController> TriggerController(const std::vector<std::string>& triggers,
                                                                  const std::vector<std::string>& bools = {}) {
    nlohmann::json params = nlohmann::json::array();
    // "Start" is the default state and gets no transition leading to it, so an animator that
    // reports it has not yet acted on a trigger.
    nlohmann::json states = nlohmann::json::array({{{"name", "Start"}, {"length", 1}, {"loop", true}}});
    nlohmann::json any = nlohmann::json::array();
    for (const auto& t : triggers) {
        params.push_back({{"name", t}, {"type", "trigger"}});
        states.push_back({{"name", t}, {"length", 1}, {"loop", true}});
        // For "Open" this yields a transition to state "Open" with one condition, the parameter
        // "Open". The self-transition flag lets a trigger act again while its own state is already
        // playing.
        any.push_back({{"to", t}, {"conditions", {{{"parameter", t}}}}, {"canTransitionToSelf", true}});
    }
    // Bools become parameters only; no transition uses them, so setting one leaves the current
    // state unchanged.
    for (const auto& b : bools) params.push_back({{"name", b}, {"type", "bool"}});
    nlohmann::json json = {{"parameters", params},
                           {"layers", {{{"name", "Base Layer"}, {"defaultState", "Start"}, {"states", states},
                                        {"anyState", any}}}}};
    std::string error;
    auto controller = eng::AnimatorController::FromJson(json, "Test", &error);
    // ASSERT_TRUE does not compile in a function that returns a value, so a failed parse is
    // reported with its error text and the function goes on to return.
    EXPECT_TRUE(controller) << error;
    return controller;
}

class MergeElementsFixture : public mergedata_tests::MergeDataFixture {
protected:
    void SetUp() override {
        MergeDataFixture::SetUp();
        // A negative index means the name is not defined yet; the check keeps a later SetUp from
        // defining the same layer again.
        if (eng::LayerMask::NameToLayer("Drag") < 0) eng::LayerMask::DefineLayer(8, "Drag");
        if (eng::LayerMask::NameToLayer("LevelUp") < 0) eng::LayerMask::DefineLayer(9, "LevelUp");
        // The order of the series sets the levels: S1 supplies 0 to 9 and S2 supplies 10 to 19.
        data = Make({Series("S1", 10), Series("S2", 10)}, Data(3, 3));
        for (const auto& creature : data->orderedCreatures()) {
            RegisterElement(creature->PrefabPath(), Kind::Creature);
            RegisterElement(creature->egg->PrefabPath(), Kind::Egg);
        }
        // A tier without a box answers null and is skipped.
        for (int tier = 0; tier < 2; ++tier)
            if (auto box = data->GetMoneyBoxByTier(tier)) RegisterElement(box->PrefabPath(), Kind::Box);
        for (int i = 0; i < 3; ++i) {
            RegisterElement(data->GetVehicle(i)->PrefabPath(), Kind::Vehicle);
            RegisterElement(data->GetWings(i)->PrefabPath(), Kind::Wings);
        }
    }

    enum class Kind { Creature, Vehicle, Wings, Egg, Box };

    static eng::SceneObject* Child(eng::SceneObject* parent, const std::string& name) {
        return eng::SceneObject::Create(name, parent->GetTransform());
    }
    // Tests and lookups go by object name, so "Canvas" here must match the name that the egg title
    // test searches for.
    static eng::SceneObject* CountdownCanvas(eng::SceneObject* root) {
        eng::SceneObject* canvas = eng::CreateUIObject("Canvas", root->GetTransform());
        canvas->AddComponent<eng::Canvas>()->SetRenderMode(eng::RenderMode::WorldSpace);
        eng::CreateUIObject("txtTimeLeft", canvas->GetTransform())->AddComponent<eng::Label>();
        eng::CreateUIObject("background", canvas->GetTransform());
        return canvas;
    }

    /// Registers an element template at a resource path.
    static void RegisterElement(const std::string& path, Kind kind) {
        // Path and kind are captured by value because the function runs after RegisterElement has
        // returned, once for each object built.
        eng::Resources::RegisterTemplate(path, [path, kind](eng::Transform* parent) {
            eng::SceneObject* root = eng::SceneObject::Create(path, parent);
            auto* anim = root->AddComponent<eng::Animator>();
            std::vector<std::string> triggers = {"MergeGrid", "MergeTop", "Timer", "Ready", "Open"};
            // Adds Idle1 to Idle8, which brings the root animator to thirteen triggers.
            for (int i = 1; i <= 8; ++i) triggers.push_back("Idle" + std::to_string(i));
            anim->SetRuntimeAnimatorController(TriggerController(triggers));
            Child(root, "Shadow");
            Child(root, "CanonGameBounds");
            if (kind == Kind::Creature) {
                Child(root, "Socket_Hand_L")->AddComponent<BoneChain>();
                Child(root, "Socket_Head")->AddComponent<BoneChain>();
                root->AddComponent<MergeCreaturesBounds>()->Size = eng::Vector3(1, 2, 1);
            }
            if (kind == Kind::Egg) {
                eng::SceneObject* box = Child(root, "box0001");
                // The egg's inner box has an animator of its own, apart from the root's, so "Open"
                // on one does not move the other.
                box->AddComponent<eng::Animator>()->SetRuntimeAnimatorController(TriggerController({"Open"}, {"ShowStats"}));
                // Both titles keep their text in a child named "Label", so the parent's name is
                // what tells them apart.
                eng::CreateUIObject("Label", Child(root, "SeriesTitle")->GetTransform())->AddComponent<eng::Label>();
                eng::CreateUIObject("Label", Child(root, "CreatureName")->GetTransform())->AddComponent<eng::Label>();
                CountdownCanvas(root);
            }
            if (kind == Kind::Box) {
                CountdownCanvas(root);
                Child(root, "CoinsPos");
            }
            return root;
        });
    }

    /// A descendant (or the object itself) by name.
    static eng::SceneObject* GameUtilsChild(eng::Component* c, const std::string& name) {
        return Quorvin::SDK::Utilities::GameUtils::DeepChild(c->Owner(), name);
    }

    /// The name of the state the object's animator plays.
    static std::string AnimState(eng::SceneObject* object) {
        // Layer 0 is the controller's single layer. A trigger set in the current frame shows up
        // only after a Step, and an object without an animator gives an empty string, which fails
        // a comparison instead of crashing.
        auto* anim = object->GetComponent<eng::Animator>();
        return anim ? anim->GetCurrentAnimatorStateInfo(0).name : std::string();
    }

    // Set anew by SetUp for each test. Tests may edit records through it, and the factory sees
    // those edits.
    MergeData* data = nullptr;
};

}  // namespace merge_tests
