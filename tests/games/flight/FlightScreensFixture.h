/*
 * Builds the surroundings of the flight screens step by step in SetUp, without loading the flight
 * scene, and keeps pointers to the parts. The fakes go in before the host starts, and the canvas
 * comes last, under a game that already has its body. A test then acts on the window or the
 * upgrades and reads the outcome through the toast, breadcrumb and label helpers.
 */
#pragma once
// The flight fixture with what the flight screens use: an initialised advertising manager over
// a scripted network, the toast, the merge data, the coin-fly effect, a flight game with a flying body, and the
// flight canvas "UI/CanonGameCanvas".
#include <memory>
#include <string>

#include "content/templates/flight/CanonGameCanvas.h"
#include "content/templates/shell/FlyCoinsTemplates.h"
#include "games/common/FlyCoinsEngine.h"
#include "games/flight/screens/UIUpgrades.h"
#include "games/flight/screens/UiWinMessage.h"
#include "platform/engine/resources/Resources.h"
#include "platform/engine/time/WallClock.h"
#include "support/fakes/FakeCrashReports.h"
#include "platform/anim/Animator.h"
#include "platform/ui/graphics/Label.h"
#include "platform/ui/canvas/RectTransform.h"
#include "shell/ui/CreditTextView.h"
#include "progress/content/MergeData.h"
#include "progress/player/UserData.h"
#include "sdk/ads/manager/AdManager.h"
#include "sdk/foundation/utilities/scene/GameUtilsLookup.h"
#include "shell/ui/InAppMessage.h"
#include "support/FakeAdNetwork.h"
#include "tests/games/flight/FlightFixture.h"

namespace flight_tests {

inline constexpr const char* kNoAdToast = "Ad Not Available. Check your internet connection.";

class FlightScreensFixture : public FlightFixture {
protected:
    using AdType = Quorvin::SDK::Ads::Enums::AdType;
    using AdResult = Quorvin::SDK::Ads::Enums::AdResult;

    void SetUp() override {
        FlightFixture::SetUp();
        // The raw pointer is taken before the move, because the services own the object
        // afterwards; the test only reads through it.
        auto reports = std::make_unique<eng::FakeCrashReports>();
        crashReports = reports.get();
        eng::Services::InstallCrashReports(std::move(reports));
        SetRemote({});
        network = std::make_shared<testing_support::FakeAdNetwork>("Standard");
        network->SetReady(AdType::Interstitial).SetReady(AdType::Rewarded);
        // The factory captures its own shared pointer to the network, so the manager gets the same
        // object that the test scripts, whatever the flag says.
        host->standardNetwork = [net = network](bool) { return net; };
        host->firstRunTime = eng::DateTime::UtcNow().AddHours(-9);
        host->Initialize();
        Quorvin::SDK::AdManager::Instance()->Init(true);

        eng::SceneObject* toastObject = eng::CreateUIObject("InAppMessage");
        // The label is made before InAppMessage is added and initialised, so it is already under
        // the toast when Init runs.
        toast = eng::CreateUIObject("Text", toastObject->GetTransform())->AddComponent<eng::Label>();
        toastObject->AddComponent<InAppMessage>()->Init();

        data = eng::SceneObject::Create("MergeData")->AddComponent<MergeData>();
        // A new data object is set before Init, so the tests start from its default contents.
        data->dataInstance = std::make_shared<MergeDataSO>();
        data->Init();
        data->LateInit();

        content::AddFlyCoins(nullptr);
        flyCoins = FlyCoinsEngine::Instance();

        game = MakeGame();
        game->playerPivot = MakeBody({0, 1, 0});
        game->playerPivot->CalcFlightParams(0, 0, 0, 0);

        // The canvas must be set before Child is used, as Child searches below it. The template
        // has to contain both names, since the results are used directly.
        canvas = eng::Instantiate(content::kCanonGameCanvasTemplate, game->GetTransform());
        window = Child("WinMessage")->Owner()->GetComponent<UiWinMessage>();
        upgrades = Child("UpgradesUI")->Owner()->GetComponent<UIUpgrades>();
    }

    eng::Transform* Child(const std::string& name) const {
        return Quorvin::SDK::Utilities::GameUtils::DeepChild(canvas->GetTransform(), name);
    }
    /// The text of the label named `name` under `parent`.
    static std::string TextUnder(eng::Transform* parent, const std::string& name) {
        // A label that is not found gives "<missing>", so a test can tell it from one that is
        // there but empty.
        eng::Label* label = Quorvin::SDK::Utilities::GameUtils::DeepChild<eng::Label>(parent, name);
        return label ? label->Text() : std::string("<missing>");
    }
    // Gives the text only while the panel is active, so words left in a hidden toast count as no
    // toast.
    std::string ToastText() const {
        eng::SceneObject* panel = InAppMessage::panel();
        return panel && panel->ActiveSelf() ? toast->Text() : std::string();
    }
    /// Breadcrumbs equal to the line.
    int Breadcrumbs(const std::string& line) const {
        int n = 0;
        for (const std::string& b : crashReports->Breadcrumbs()) n += b == line;
        return n;
    }
    // Sets the onboarding state alone; whether the tutorial terrain is complete is a separate
    // setting and stays as it was.
    static void FinishOnboarding() { UserData::SetTutorialState(UserData::TutorialState::DONE); }

    eng::FakeCrashReports* crashReports = nullptr;
    std::shared_ptr<testing_support::FakeAdNetwork> network;
    eng::Label* toast = nullptr;
    MergeData* data = nullptr;
    FlyCoinsEngine* flyCoins = nullptr;
    CanonGameManager* game = nullptr;
    eng::SceneObject* canvas = nullptr;
    UiWinMessage* window = nullptr;
    UIUpgrades* upgrades = nullptr;
};

}  // namespace flight_tests
