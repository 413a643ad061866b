/*
 * Checks the manager that finds the shared popups in the common UI scene and closes them together.
 * The fixture first creates a flow manager with an empty start, then LoadCommonUI loads the scene
 * and waits for the manager's instance. The tests look at the state after loading, at closing a
 * mix of open popups, and at a scene that holds only one of them. ModalPanel's count serves as an
 * independent measure of how many are open.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "shell/navigation/CommonUIManager.h"
#include "shell/navigation/FlowManager.h"
#include "shell/ui/ModalPanel.h"
#include "shell/ui/RatePopup.h"
#include "shell/ui/SettingsPopup.h"
#include "shell/audio/VFXElement.h"
#include "games/merge/bonus/LuckyWheel.h"
#include "games/merge/popups/UIFeverCompletePopup.h"
#include "games/merge/popups/UIGameCompleteMessage.h"
#include "games/merge/popups/UINoMoneyMessage.h"
#include "games/merge/popups/UIOfflineEarning.h"
#include "games/petjump/popups/GameQuitPopup.h"
#include "games/petjump/popups/GameTryAgainPopup.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/scene/SceneManager.h"
#include "support/EngineFixture.h"

namespace {

/// A flow manager that does not bring up the application on its start.
class QuietFlowManager : public FlowManager {
public:
    // The empty override replaces the base start, so the fixture has a flow manager without the
    // rest of the application.
    void Start() override {}
};

class CommonUIManagerTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        eng::SceneObject::Create("Flow")->AddComponent<QuietFlowManager>();
    }
    void LoadCommonUI() {
        eng::SceneManager::LoadSceneAsync(CommonUIManager::kSceneName);
        // The load is asynchronous, so frames have to pass before the manager's instance exists.
        Step(2);
        ASSERT_NE(CommonUIManager::Instance(), nullptr);
    }
    // Passes a null component on as a null object, so a missing popup reaches the ASSERT_NE below
    // and is reported by name instead of being dereferenced.
    template <class T> static eng::SceneObject* Object(T* component) { return component ? component->Owner() : nullptr; }
};

TEST_F(CommonUIManagerTest, FindsEveryPopupAndStartsWithAllClosed) {
    LoadCommonUI();
    std::vector<eng::SceneObject*> popups = {
        Object(CommonUIManager::SettingsPopup()),        Object(CommonUIManager::Popup<UIOfflineEarning>(CommonUIManager::kOfflineEarning)),
        Object(CommonUIManager::Popup<UINoMoneyMessage>(CommonUIManager::kNoMoneyMessage)),     Object(CommonUIManager::Popup<UIGameCompleteMessage>(CommonUIManager::kGameCompleteMessage)),
        Object(CommonUIManager::Popup<UIFeverCompletePopup>(CommonUIManager::kFeverCompletePopup)), Object(CommonUIManager::Popup<LuckyWheel>(CommonUIManager::kLuckyWheel)),
        Object(CommonUIManager::Popup<GameQuitPopup>(CommonUIManager::kGameQuitPopup)),        Object(CommonUIManager::Popup<GameTryAgainPopup>(CommonUIManager::kGameTryAgainPopup)),
        Object(CommonUIManager::RatePopup()),            Object(CommonUIManager::UnlockVFX())};
    // Must stay in the same order as the popups above, since the loop pairs them by index. Object
    // names do not always follow the class: UIOfflineEarning sits on "EarnedIdleCoinsPopUp" and
    // GameTryAgainPopup on "GameFailedPopup".
    const std::vector<std::string> names = {"SettingsPopup",        "EarnedIdleCoinsPopUp", "NoMoneyMessage",
                                            "GameCompleteMessage",  "UIFeverCompletePopup", "LuckyWheel",
                                            "GameQuitPopup",        "GameFailedPopup",      "RatePopup",
                                            "UnlockVFX"};
    for (size_t i = 0; i < popups.size(); ++i) {
        ASSERT_NE(popups[i], nullptr) << names[i];
        EXPECT_EQ(popups[i]->Name(), names[i]);
        EXPECT_FALSE(popups[i]->ActiveSelf()) << names[i];
    }
    EXPECT_TRUE(eng::SceneObject::Find("GamesUI") != nullptr);
    // Panels on inactive objects do not count, so a freshly loaded scene reports none.
    EXPECT_EQ(ModalPanel::PanelCount(), 0);
}

TEST_F(CommonUIManagerTest, CloseAllClosesOpenPopupsAndCancelsAWaitingQuestion) {
    LoadCommonUI();
    // The callbacks below hold this vector by reference, so it has to outlive every CloseAll call
    // that may run them.
    std::vector<std::string> answers;
    CommonUIManager::SettingsPopup()->Owner()->SetActive(true);
    CommonUIManager::Popup<LuckyWheel>(CommonUIManager::kLuckyWheel)->Owner()->SetActive(true);
    // The rate popup is opened and checked through its own SetIsActive and IsActive, not through
    // its owner object.
    CommonUIManager::RatePopup()->SetIsActive(true);
    CommonUIManager::Popup<UIOfflineEarning>(CommonUIManager::kOfflineEarning)->Owner()->SetActive(true);
    // The first action belongs to the confirming answer and the second to the declining one. Each
    // writes its own word, so the test can tell which ran.
    CommonUIManager::Popup<GameQuitPopup>(CommonUIManager::kGameQuitPopup)->Show([&] { answers.push_back("quit"); }, [&] { answers.push_back("resume"); });
    CommonUIManager::Popup<GameTryAgainPopup>(CommonUIManager::kGameTryAgainPopup)->Show([&] { answers.push_back("retry"); }, [&] { answers.push_back("leave"); });
    // Six panels are open: settings, wheel, rate, offline earnings, quit and try again.
    EXPECT_EQ(ModalPanel::PanelCount(), 6);

    CommonUIManager::Instance()->CloseAll();
    EXPECT_EQ(ModalPanel::PanelCount(), 0);
    // Closing counts as declining: only the second action of each question runs, the quit popup's
    // before the try-again popup's.
    EXPECT_EQ(answers, (std::vector<std::string>{"resume", "leave"}));
    EXPECT_FALSE(CommonUIManager::RatePopup()->IsActive());
    CommonUIManager::Instance()->CloseAll();  // the actions were dropped
    EXPECT_EQ(answers.size(), 2u);
}

TEST_F(CommonUIManagerTest, MissingPopupsAreSkipped) {
    // Registers a scene whose builder creates only the manager and, beneath it, the wheel, so the
    // other lookups have nothing to find.
    eng::SceneManager::RegisterScene("PartialCommonUI", [](eng::Scene&) {
        auto* root = eng::SceneObject::Create("CommonUI");
        root->AddComponent<CommonUIManager>();
        auto* wheel = eng::SceneObject::Create("LuckyWheel", root->GetTransform());
        wheel->AddComponent<LuckyWheel>();
    });
    eng::SceneManager::LoadSceneAsync("PartialCommonUI");
    Step(2);
    ASSERT_NE(CommonUIManager::Popup<LuckyWheel>(CommonUIManager::kLuckyWheel), nullptr);
    // A popup that the scene lacks is returned as null, so callers have to check before using it.
    EXPECT_EQ(CommonUIManager::SettingsPopup(), nullptr);
    // Opens the one popup present, so that CloseAll has something to close and must pass over the
    // absent ones to do it.
    CommonUIManager::Popup<LuckyWheel>(CommonUIManager::kLuckyWheel)->Owner()->SetActive(true);
    CommonUIManager::Instance()->CloseAll();
    EXPECT_FALSE(CommonUIManager::Popup<LuckyWheel>(CommonUIManager::kLuckyWheel)->Owner()->ActiveSelf());
}

}  // namespace
