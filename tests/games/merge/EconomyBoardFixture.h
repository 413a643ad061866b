#pragma once
// A small board on the element fixture: a root "MergeManager" with "MergeMainCamera",
// "CoinsPanel"/"CoinIcon", "SpawnButton"/"Price" and "MergeArena" with 14 wired slots whose appear
// and hatch clips last 0.5 s and end with their events; three series of ten creatures; a common
// UI with the no-money popup; a coin-fly engine on request. Analytics lines are read back from
// the funnel's log.
#include <string>
#include <vector>

#include "games/common/FlyCoinsEngine.h"
#include "games/merge/elements/MergeElementFactory.h"
#include "games/merge/MergeElementsFixture.h"
#include "games/merge/board/MergeManager.h"
#include "games/merge/board/MergeSlot.h"
#include "games/merge/popups/UINoMoneyMessage.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/prefs/Preferences.h"
#include "platform/render/camera/Camera.h"
#include "platform/render/renderers/SpriteRenderer.h"
#include "platform/ui/graphics/Label.h"
#include "shell/navigation/CommonUIManager.h"
#include "shell/navigation/FlowManager.h"

namespace merge_tests {

class EconomyBoardFixture : public MergeElementsFixture {
protected:
    void SetUp() override {
        MergeElementsFixture::SetUp();
        data = Make({Series("S1", 10), Series("S2", 10), Series("S3", 10)}, Data(3, 3));
        for (const auto& creature : data->orderedCreatures()) {
            RegisterElement(creature->PrefabPath(), Kind::Creature);
            RegisterElement(creature->egg->PrefabPath(), Kind::Egg);
        }
        for (int tier = 0; tier < 3; ++tier)
            if (auto box = data->GetMoneyBoxByTier(tier)) RegisterElement(box->PrefabPath(), Kind::Box);
        uiController = TriggerController({"Unlocked", "Locked", "LockedRV"}, {"LevelBadgeShow"});
        nlohmann::json anims = {
            {"parameters", {{{"name", "Appear"}, {"type", "trigger"}}, {{"name", "Hatch"}, {"type", "trigger"}}}},
            {"layers",
             {{{"name", "Base Layer"},
               {"defaultState", "Idle"},
               {"states",
                {{{"name", "Idle"}, {"length", 1}, {"loop", true}},
                 {{"name", "Appear"}, {"length", 0.5},
                  {"events", {{{"time", 0.5}, {"function", "OnAfterAppearElement"}}}},
                  {"transitions", {{{"to", "Idle"}, {"exitTime", 1}}}}},
                 {{"name", "Hatch"}, {"length", 0.5},
                  {"events", {{{"time", 0.5}, {"function", "OnAfterHatchFinish"}}}},
                  {"transitions", {{{"to", "Idle"}, {"exitTime", 1}}}}}}},
               {"anyState",
                {{{"to", "Appear"}, {"conditions", {{{"parameter", "Appear"}}}}},
                 {{"to", "Hatch"}, {"conditions", {{{"parameter", "Hatch"}}}}}}}}}}};
        slotAnimsController = eng::AnimatorController::FromJson(anims, "SlotAnims");
        ASSERT_TRUE(slotAnimsController);
        eng::Log::SetCapture(true);
    }

    /// The board, its slots loaded from the defaults (slots 9-13 locked).
    MergeManager* MakeBoard() {
        // A flow manager that never starts, so the board does not launch the application.
        eng::SceneObject::Create("Flow")->AddComponent<FlowManager>()->SetEnabled(false);
        eng::SceneObject* common = eng::SceneObject::Create("CommonUI");
        noMoney = Child(common, "NoMoneyMessage")->AddComponent<UINoMoneyMessage>();
        common->AddComponent<CommonUIManager>();
        noMoney->Owner()->SetActive(false);

        eng::SceneObject* root = eng::SceneObject::Create("MergeManager");
        eng::SceneObject* cam = Child(root, "MergeMainCamera");
        cam->GetTransform()->SetPosition(eng::Vector3(0, 0, -10));
        cam->AddComponent<eng::Camera>();
        Child(Child(root, "CoinsPanel"), "CoinIcon")->GetTransform()->SetPosition(eng::Vector3(-2, 4, 0));
        eng::CreateUIObject("Price", Child(root, "SpawnButton")->GetTransform())->AddComponent<eng::Label>();
        eng::SceneObject* arena = Child(root, "MergeArena");
        for (int i = 0; i < 14; ++i) {
            eng::SceneObject* slot = Child(arena, "Slot" + std::to_string(i));
            slot->GetTransform()->SetPosition(eng::Vector3(static_cast<float>(i % 4) - 1.5f,
                                                           static_cast<float>(i / 4) - 1.5f, 0));
            slot->AddComponent<eng::Animator>()->SetRuntimeAnimatorController(uiController);
            Child(slot, "CreaturePos");
            Child(slot, "StageGlow");
            Child(slot, "LockedMark");
            eng::SceneObject* slotAnims = Child(slot, "SlotAnims");
            slotAnims->AddComponent<eng::Animator>()->SetRuntimeAnimatorController(slotAnimsController);
            Child(slotAnims, "Creature");
            Child(slotAnims, "Incubator");
            Child(slot, "MergeAnim")->AddComponent<eng::Animator>();
            eng::CreateUIObject("LevelNumber", slot->GetTransform())->AddComponent<eng::Label>();
            Child(slot, "LevelBadgeInner")->AddComponent<eng::SpriteRenderer>();
            Child(slot, "LevelBadgeOuter")->AddComponent<eng::SpriteRenderer>();
            slot->AddComponent<MergeSlot>();
        }
        MergeManager* board = root->AddComponent<MergeManager>();
        board->LoadSlots();
        return board;
    }

    /// A coin-fly engine with its camera and a plain coin template.
    FlyCoinsEngine* MakeFlyEngine() {
        eng::Resources::RegisterTemplate("Tests/Coin", [](eng::Transform* parent) {
            return eng::SceneObject::Create("Coin", parent);
        });
        eng::SceneObject* root = eng::SceneObject::Create("FlyCoins");
        eng::SceneObject::Create("CoinsVfxCam", root->GetTransform())->AddComponent<eng::Camera>();
        FlyCoinsEngine* fly = root->AddComponent<FlyCoinsEngine>();
        fly->coinsPrefab = eng::Resources::Load<eng::Template>("Tests/Coin");
        fly->gemPrefab = fly->coinsPrefab;
        return fly;
    }

    /// Fills a slot with a creature (saved), as if it had been there before.
    static MergableElement* Put(MergeSlot* slot, int level) {
        MergableElement* e = MergeElementFactory::MakeMergableCreature(level);
        slot->AttachElement(e, true, true);
        return e;
    }

    /// The parameter texts of every analytics event of that name sent so far, in order
    /// ("k: v, k2: v2" as the funnel logs them).
    static std::vector<std::string> Sent(const std::string& name) {
        const std::string prefix = "Sent an Analytics Event: " + name + " - ";
        std::vector<std::string> out;
        for (const auto& entry : eng::Log::Captured())
            if (entry.message.rfind(prefix, 0) == 0) out.push_back(entry.message.substr(prefix.size()));
        return out;
    }

    static std::string Stored(int slot) { return eng::Preferences::GetString("Slot." + std::to_string(slot)); }

    std::shared_ptr<eng::AnimatorController> uiController;
    std::shared_ptr<eng::AnimatorController> slotAnimsController;
    UINoMoneyMessage* noMoney = nullptr;
};

}  // namespace merge_tests
