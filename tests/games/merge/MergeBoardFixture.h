#pragma once
// A board without the application: the root "MergeManager" with its three cameras in one pose
// (as the board scene has them), "MergeArena" with 14 slots in rows of 3-4-3-4 (each with its
// collider, parts and a "Merge" clip that ends with "OnFinishMerge" after 0.5 s), the delete
// button, header, play and rewarded-coins buttons, and helpers that place
// elements, press and drag with an injected finger, and read the saved records.
#include <string>

#include <gtest/gtest.h>

#include "games/merge/elements/MergableElement.h"
#include "games/merge/elements/MergeElementFactory.h"
#include "games/merge/MergeElementsFixture.h"
#include "games/merge/board/MergeManager.h"
#include "games/merge/board/MergeSlot.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/scene/Transform.h"
#include "platform/input/Touch.h"
#include "platform/physics/spatial/BoxCollider.h"
#include "platform/render/camera/Camera.h"
#include "platform/render/renderers/SpriteRenderer.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/canvas/Canvas.h"
#include "progress/content/GameElementInfo.h"
#include "progress/player/UserData.h"
#include "shell/navigation/FlowManager.h"
#include "shell/ui/InAppMessage.h"

namespace merge_tests {

class MergeBoardFixture : public MergeElementsFixture {
protected:
    using State = MergeManager::State;

    void SetUp() override {
        MergeElementsFixture::SetUp();
        uiController = TriggerController({"Unlocked", "Locked", "LockedRV"}, {"LevelBadgeShow"});
        deleteController = TriggerController({"Delete"}, {"Drag", "Hover"});
        headerController = TriggerController({}, {"IsTutorial"});
        nlohmann::json merge = {
            {"parameters", {{{"name", "Merge"}, {"type", "trigger"}}}},
            {"layers",
             {{{"name", "Base Layer"},
               {"defaultState", "Idle"},
               {"states",
                {{{"name", "Idle"}, {"length", 1}, {"loop", true}},
                 {{"name", "Merge"}, {"length", kMergeClip},
                  {"events", {{{"time", kMergeClip}, {"function", "OnFinishMerge"}}}},
                  {"transitions", {{{"to", "Idle"}, {"exitTime", 1}}}}}}},
               {"anyState", {{{"to", "Merge"}, {"conditions", {{{"parameter", "Merge"}}}}}}}}}}};
        std::string error;
        mergeController = eng::AnimatorController::FromJson(merge, "MergeAnim", &error);
        ASSERT_TRUE(mergeController) << error;

        UserData::SetTutorialState(UserData::TutorialState::DONE);
        SetRemote({});  // analytics reach the SDK once remote configuration is initialised
        ASSERT_TRUE(StepUntil([] { return Quorvin::SDK::FirebaseHelper::IsInitialized(); }, 10));
    }

    static constexpr float kMergeClip = 0.5f;

    /// The board with every slot unlocked and empty, shown and IDLE.
    MergeManager* MakeBoard() {
        eng::SceneObject::Create("Flow")->AddComponent<FlowManager>()->SetEnabled(false);
        eng::SceneObject* root = eng::SceneObject::Create("MergeManager");
        eng::Transform* r = root->GetTransform();
        mainCam = Camera(r, "MergeMainCamera");
        uiCam = Camera(r, "UiMergeCam");
        dragCam = Camera(r, "MergeCreatureCam");
        dragCam->Owner()->SetActive(false);

        eng::SceneObject* arena = Child(root, "MergeArena");
        constexpr int kRows[] = {3, 4, 3, 4};
        constexpr float kRowZ[] = {-1.25f, 0.0f, 1.25f, 2.5f};
        int index = 0;
        for (int row = 0; row < 4; ++row)
            for (int col = 0; col < kRows[row]; ++col) {
                eng::SceneObject* slot = MakeSlot(arena, "Slot" + std::to_string(index++));
                slot->GetTransform()->SetLocalPosition(
                    {(float(col) - float(kRows[row] - 1) / 2.0f) * 1.16f, 0, kRowZ[row]});
            }

        eng::SceneObject* ui = eng::CreateUIObject("UIMerge", r);
        ui->AddComponent<eng::Canvas>()->SetRenderMode(eng::RenderMode::WorldSpace);
        ui->GetTransform()->SetPosition(uiCam->ViewportToWorldPoint({0.5f, 0.5f, 4}));
        eng::SceneObject* bin = Child(ui, "DeleteCreatureButton");
        bin->AddComponent<eng::Animator>()->SetRuntimeAnimatorController(deleteController);
        bin->GetTransform()->SetPosition(uiCam->ViewportToWorldPoint({kBinViewport.x, kBinViewport.y, 4}));
        Child(ui, "Header")->AddComponent<eng::Animator>()->SetRuntimeAnimatorController(headerController);
        eng::CreateUIObject("FlyButton", ui->GetTransform())->AddComponent<eng::Button>();
        Child(ui, "RvCoinsButton");

        board = root->AddComponent<MergeManager>();
        board->Show();
        EXPECT_TRUE(StepUntil([this] { return board->GetState() == State::IDLE; }, 30));
        for (MergeSlot* slot : board->Slots()) slot->SetLocked(LockedState::Unlocked);
        return board;
    }

    MergeSlot* SlotAt(int i) const { return board->Slots().at(static_cast<size_t>(i)); }

    /// A new element of the kind and level in the slot, saved.
    MergableElement* Put(int slot, GameElementType kind, int level) {
        MergableElement* e = nullptr;
        switch (kind) {
            case GameElementType::Creature: e = MergeElementFactory::MakeMergableCreature(level); break;
            case GameElementType::Vehicle: e = MergeElementFactory::MakeMergableVehicle(level); break;
            case GameElementType::Wings: e = MergeElementFactory::MakeMergableWings(level); break;
            case GameElementType::MoneyBox: e = MergeElementFactory::MakeMergableMoneyBox(level); break;
            case GameElementType::Egg: e = MergeElementFactory::CreateMergeEgg(level, 600); break;
        }
        EXPECT_TRUE(e) << "no element";
        if (e) SlotAt(slot)->AttachElement(e, true, true);
        return e;
    }

    /// The screen point of a slot's anchor through the board camera.
    eng::Vector2 SlotScreen(int slot) const {
        eng::Vector3 s = mainCam->WorldToScreenPoint(SlotAt(slot)->position());
        return {s.x, s.y};
    }
    eng::Vector3 SlotViewport(int slot) const { return mainCam->WorldToViewportPoint(SlotAt(slot)->position()); }
    /// The world point at a viewport point, at the depth of a slot's anchor.
    eng::Vector3 WorldAtViewport(float x, float y, int depthSlot = 0) const {
        return mainCam->ViewportToWorldPoint({x, y, SlotViewport(depthSlot).z});
    }
    /// The world point at a viewport offset from a slot's anchor.
    eng::Vector3 NearSlot(int slot, float dx, float dy) const {
        eng::Vector3 v = SlotViewport(slot);
        return mainCam->ViewportToWorldPoint({v.x + dx, v.y + dy, v.z});
    }

    /// Finger 0 down on the slot (PRESS when occupied) and dragged past the threshold (DRAG).
    const eng::Finger* PressAndDrag(int slot) {
        eng::Touch::DropInjectedFinger(0);
        const eng::Finger* f = eng::Touch::InjectFinger(0, SlotScreen(slot));
        board->OnFingerDown(*f);
        EXPECT_EQ(board->GetState(), State::PRESS);
        eng::Vector2 p = SlotScreen(slot);
        f = eng::Touch::InjectFinger(0, {p.x + 10, p.y});
        board->UpdateDrag(*f);
        EXPECT_EQ(board->GetState(), State::DRAG);
        return f;
    }
    /// The dragged element put at a world point (as if it had followed the finger there) and the
    /// finger released.
    void DropAt(const eng::Finger* f, const eng::Vector3& world) {
        board->draggedElement()->GetTransform()->SetPosition(world);
        board->StopDrag(*f);
    }

    /// The saved record of a slot as (kind name, level).
    static std::pair<std::string, int> Record(int slot) {
        auto info = UserData::GetSlot(std::to_string(slot));
        if (!info) return {"<none>", -2};
        return {info->elementTypeName, info->elementLevel};
    }
    static int LevelIn(MergeSlot* slot) {
        MergableElement* t = slot->tenant();
        return t && t->Element() ? t->Element()->level : -1;
    }
    /// The number of toasts of that text (the board has no toast panel, so each one is logged).
    static int ToastCount(const std::string& text) {
        int n = 0;
        for (const auto& e : eng::Log::Captured())
            if (e.message == "InAppMessage: no toast panel to show \"" + text + "\"") ++n;
        return n;
    }

    /// The analytics events of that name the SDK received.
    static std::vector<eng::FakeAnalytics::Event> Events(const std::string& name) {
        std::vector<eng::FakeAnalytics::Event> out;
        auto* fake = dynamic_cast<eng::FakeAnalytics*>(&eng::Services::Analytics());
        if (!fake) return out;
        for (const auto& e : fake->Events())
            if (e.name == name) out.push_back(e);
        return out;
    }
    static const eng::AnalyticsValue* Param(const eng::FakeAnalytics::Event& event, const char* key) {
        for (const auto& p : event.parameters)
            if (p.name == key) return &p.value;
        return nullptr;
    }
    static std::string Str(const eng::FakeAnalytics::Event& event, const char* key) {
        const auto* v = Param(event, key);
        const auto* s = v ? std::get_if<std::string>(v) : nullptr;
        return s ? *s : std::string("<missing>");
    }
    static int64_t Int(const eng::FakeAnalytics::Event& event, const char* key) {
        const auto* v = Param(event, key);
        const auto* i = v ? std::get_if<int64_t>(v) : nullptr;
        return i ? *i : -999;
    }

    bool AnimBool(const char* name) const {
        return GameUtilsChild(board, "DeleteCreatureButton")->GetComponent<eng::Animator>()->GetBool(name);
    }

    static constexpr eng::Vector2 kBinViewport{0.8f, 0.08f};

    MergeManager* board = nullptr;
    eng::Camera* mainCam = nullptr;
    eng::Camera* uiCam = nullptr;
    eng::Camera* dragCam = nullptr;
    std::shared_ptr<eng::AnimatorController> uiController;
    std::shared_ptr<eng::AnimatorController> deleteController;
    std::shared_ptr<eng::AnimatorController> headerController;
    std::shared_ptr<eng::AnimatorController> mergeController;

private:
    static eng::Camera* Camera(eng::Transform* parent, const char* name) {
        eng::SceneObject* object = eng::SceneObject::Create(name, parent);
        object->GetTransform()->SetLocalPosition({0, 10.8f, -5.2f});
        object->GetTransform()->SetLocalEulerAngles({61, 0, 0});
        auto* cam = object->AddComponent<eng::Camera>();
        cam->SetFieldOfView(40);
        cam->SetNearClipPlane(0.3f);
        cam->SetFarClipPlane(100);
        return cam;
    }

    eng::SceneObject* MakeSlot(eng::SceneObject* arena, const std::string& name) {
        eng::SceneObject* slot = Child(arena, name);
        slot->AddComponent<eng::Animator>()->SetRuntimeAnimatorController(uiController);
        slot->AddComponent<eng::BoxCollider>()->SetSize({1, 0.4f, 1});
        Child(slot, "CreaturePos");
        Child(slot, "StageGlow");
        Child(slot, "LockedMark");
        eng::SceneObject* anims = Child(slot, "SlotAnims");
        anims->AddComponent<eng::Animator>();
        Child(anims, "Creature");
        Child(anims, "Incubator");
        eng::SceneObject* merge = Child(slot, "MergeAnim");
        merge->AddComponent<eng::Animator>()->SetRuntimeAnimatorController(mergeController);
        Child(merge, "MergeItemResult");
        eng::CreateUIObject("LevelNumber", slot->GetTransform())->AddComponent<eng::Label>();
        Child(slot, "LevelBadgeInner")->AddComponent<eng::SpriteRenderer>();
        Child(slot, "LevelBadgeOuter")->AddComponent<eng::SpriteRenderer>();
        slot->AddComponent<MergeSlot>();
        return slot;
    }
};

}  // namespace merge_tests
