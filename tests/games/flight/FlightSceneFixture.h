#pragma once
// The flight scene "QS_CanonGame" built as the game builds it, with the real worlds and merge
// content, over a started remote configuration and a flow manager that never starts.
#include <gtest/gtest.h>

#include "content/templates/shell/FlyCoinsTemplates.h"
#include "games/flight/scene/CanonGameManager.h"
#include "platform/engine/scene/SceneManager.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/render/display/Screen.h"
#include "platform/ui/graphics/Label.h"
#include "platform/ui/canvas/RectTransform.h"
#include "progress/content/MergeData.h"
#include "shell/navigation/FlowManager.h"
#include "shell/ui/InAppMessage.h"
#include "tests/games/flight/FlightFixture.h"

namespace flight_tests {

class FlightSceneFixture : public FlightFixture {
protected:
    void SetUp() override {
        FlightFixture::SetUp();
        eng::Screen::SetSize(540, 960);
        SetRemote({});
        host->Initialize();
        ASSERT_TRUE(StepUntil([] { return Quorvin::SDK::FirebaseHelper::IsInitialized(); }, 120));
        // A flow manager that never starts (the scene would otherwise launch the application).
        eng::SceneObject::Create("Flow")->AddComponent<FlowManager>()->SetEnabled(false);
        eng::SceneObject* toastObject = eng::CreateUIObject("InAppMessage");
        eng::CreateUIObject("Text", toastObject->GetTransform())->AddComponent<eng::Label>();
        toastObject->AddComponent<InAppMessage>()->Init();
        data = eng::SceneObject::Create("MergeData")->AddComponent<MergeData>();
        data->Init();
        data->LateInit();
        content::AddFlyCoins(nullptr);
        ASSERT_NE(eng::SceneManager::LoadSceneAsync(CanonGameManager::kSceneName), nullptr);
        Step();
        root = eng::SceneObject::Find("CanonGame");
        ASSERT_NE(root, nullptr);
        game = root->GetComponent<CanonGameManager>();
        ASSERT_NE(game, nullptr);
        Step();
    }

    MergeData* data = nullptr;
    eng::SceneObject* root = nullptr;
    CanonGameManager* game = nullptr;
};

}  // namespace flight_tests
