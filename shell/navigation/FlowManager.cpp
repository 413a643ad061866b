/*
 * Takes the player from start-up to the board and between screens. LaunchFlow and BackHome are
 * re-entrant steps: when something they need is missing, they start loading it, pass themselves as
 * the callback and return, then check again from the top. The screen changes meet in ChangeScreen,
 * which runs cover, close, optional advert and open in that order through nested callbacks. Those
 * callbacks may run later, so they carry their values by copy and do not rely on the caller's
 * scope.
 */
#include "shell/navigation/FlowManager.h"

#include "shell/startup/AdOffers.h"
#include "shell/startup/AppManager.h"
#include "shell/navigation/CommonUIManager.h"
#include "shell/ui/FingerPanel.h"
#include "shell/notifications/NotificationsManager.h"
#include "shell/navigation/Screens.h"
#include "shell/navigation/TransitionPanel.h"
#include "progress/player/UserData.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/scene/SceneManager.h"
#include "sdk/foundation/tracking/FirebaseAnalyticsHelper.h"
#include "sdk/foundation/remoteconfig/FirebaseHelper.h"
#include "sdk/foundation/consent/GateManager.h"
#include "sdk/foundation/tracking/TrackingManager.h"
#include "platform/engine/core/RunState.h"

using Quorvin::SDK::FirebaseHelper;
using Quorvin::SDK::Components::Common::GateManager;
using Quorvin::SDK::Configuration::FirebaseAnalyticsHelper;
using Quorvin::SDK::Tracking::TrackingManager;
FlowManager::Statics& FlowManager::S() { return eng::RunState<Statics>(); }


void FlowManager::OnCreate() { S().instance_ = this; }

void FlowManager::Start() {
    // With a root present, start-up is already under way and its callback decides where to go.
    if (AppManager::Instance()) return;
    // No clean-up is asked for, since the root that performs it does not exist yet.
    CloseAll(false);
    AppManager::Init([] { BackHome(false); });
}

// Launch and home.

void FlowManager::LaunchFlow() {
    // The second pass relies on the root being registered by the time the callback runs; otherwise
    // it would start the root again.
    if (!AppManager::Instance()) {
        AppManager::Init(LaunchFlow);
        return;
    }
    // Captures nothing, so the gate can keep it and run it after this function has returned.
    auto afterGate = [] {
        FirebaseAnalyticsHelper::StartAnalytics();
        if (TrackingManager* tracker = TrackingManager::Instance()) {
            // A misconfigured attribution client must not keep the player out of the game.
            try {
                tracker->StartMMP();
            } catch (const std::exception& e) {
                AppManager::LogException("FlowManager: attribution did not start", &e);
            }
        } else {
            eng::Log::Warning("FlowManager: no TrackingManager; attribution does not start");
        }
        // A true result leaves the adverts unstarted here, because a permission request comes
        // first.
        if (!NotificationsManager::RequestAllPermissionsForStage(Quorvin::SDK::RequestStage::GateClose))
            if (AppManager* app = AppManager::Instance()) app->InitAds();
        BackHome(false);
    };
    // A missing gate must not block the launch, so the same continuation then runs directly.
    if (GateManager* gate = GateManager::Instance()) {
        gate->ShowIfNeeded(afterGate);
    } else {
        eng::Log::Warning("FlowManager: no gate in the application scene; the launch goes on without it");
        afterGate();
    }
}

void FlowManager::BackHome(bool withAd) {
    // The order of the checks matters: adding the common-UI scene goes through AppManager, so the
    // root has to exist first.
    if (!AppManager::Instance()) {
        AppManager::Init([withAd] { BackHome(withAd); });
        return;
    }
    if (!CommonUIManager::Instance()) {
        // Only an unloaded scene is added. If it is loaded but has no manager, adding it again
        // could repeat this step without end, so the code logs and goes on.
        if (!eng::SceneManager::GetSceneByName(SCENE_COMMONUI)) {
            AppManager::AddScene(SCENE_COMMONUI, [withAd] { BackHome(withAd); });
            return;
        }
        eng::Log::Error("FlowManager: the common-UI scene has no CommonUIManager; going home without it");
    }
    FlowManager* flow = Instance();
    if (!flow) {
        eng::Log::Error("FlowManager: no flow manager; the board cannot be opened");
        return;
    }
    flow->OpenMerge(withAd);
}

// Screen changes.

void FlowManager::OpenMerge(bool withAd) {
    // An empty flow makes ChangeScreen skip the offer, and with it the busy panel. Both branches
    // need the optional type for the conditional to compile.
    ChangeScreen(withAd ? std::optional<AdFlow>(AdFlow::MergeOpen) : std::nullopt, [] { Screens::Open(SCENE_MERGE); },
                 kScreenMerge);
}

void FlowManager::OpenCreaturesAlbum() {
    if (FlowManager* flow = Instance())
        flow->ShowAlbum();
    else
        eng::Log::Error("FlowManager: no flow manager; the album cannot be opened");
}

void FlowManager::OpenPetJumpGame(bool isBonus) {
    if (FlowManager* flow = Instance())
        flow->ShowPetJumpGame(isBonus);
    else
        eng::Log::Error("FlowManager: no flow manager; the pet-jump game cannot be opened");
}

void FlowManager::OpenCanonGame() {
    if (FlowManager* flow = Instance())
        flow->ShowCanonGame();
    else
        eng::Log::Error("FlowManager: no flow manager; the flight game cannot be opened");
}

void FlowManager::ShowAlbum() { ChangeScreen(AdFlow::AlbumOpen, [] { Screens::Open(SCENE_ALBUM); }, kScreenAlbum); }

void FlowManager::ShowPetJumpGame(bool isBonus) {
    // The bonus flag is captured by value because the screen opens only after the transition and
    // the advert offer.
    ChangeScreen(AdFlow::GamePlayOpen, [isBonus] { Screens::Open(SCENE_PETJUMP, {.isBonus = isBonus}); },
                 kScreenPetJump);
}

void FlowManager::ShowCanonGame() {
    ChangeScreen(AdFlow::GamePlayOpen, [] { Screens::Open(SCENE_CANONGAME); }, kScreenCanonGame);
}

void FlowManager::ChangeScreen(std::optional<AdFlow> flow, std::function<void()> open, std::string screenName) {
    // The transition may outlast this manager. The reference is resolved at full cover, and if it
    // is empty nothing is closed or opened.
    eng::Ref<FlowManager> self = this;
    // Owns its data and does not touch the manager, so the advert completion can run it at any
    // later time.
    auto openTarget = [open = std::move(open), screenName = std::move(screenName)] {
        open();
        AppManager::SetAnalyticsScreen(screenName, "");
    };
    auto atFullCover = [self, flow, openTarget] {
        FlowManager* manager = self.Get();
        if (!manager) return;
        // Closing must come before opening: the targets are themselves in kCloseOrder, so the
        // reverse order would close the screen just opened.
        manager->CloseAll(true);
        if (flow)
            manager->SimpleAdShow(*flow, openTarget, true);
        else
            openTarget();
    };
    TransitionPanel* panel = TransitionPanel::Instance();
    if (!panel) {
        eng::Log::Error("FlowManager: no transition panel; the screen changes without a transition");
        // The steps stay the same without a panel, but they start at once, inside this call.
        atFullCover();
        return;
    }
    panel->FadeIn(atFullCover, false);
}

void FlowManager::SimpleAdShow(AdFlow adFlow, std::function<void()> callback, bool waitDelay) {
    // All three conditions must hold to skip the offer. With the switch off, a player in
    // onboarding with 4 merges goes straight on, while one with 5 gets the offer. Without a remote
    // value the default true keeps the offers.
    if (!UserData::OnBoardingDone() && !FirebaseHelper::GetBool(kAdsWhileOnboardingKey, true) &&
        UserData::CountMerges() <= kOnboardingMerges) {
        if (callback) callback();
        return;
    }
    // Only the completion below hides this panel, so the offer has to report back on every
    // outcome, including when no advert is shown.
    AppManager::BusyPanelShow(true);
    AdOffers::TryShowInterstitial(
        adFlow,
        [callback = std::move(callback)] {
            // The busy panel goes away even when opening the target fails.
            if (callback) eng::Engine::Guard("FlowManager screen opening", nullptr, callback);
            // Hiding comes after the callback, so the panel stays up while the target is being
            // opened.
            AppManager::BusyPanelHide();
        },
        waitDelay);
}

void FlowManager::CloseAll(bool cleanup) {
    Screens::Close(kCoinFlights);
    if (GateManager* gate = GateManager::Instance()) gate->Hide();
    // Each name is closed whether or not it is the current screen, so the caller need not know
    // what is open.
    for (const char* screen : kCloseOrder) Screens::Close(screen);
    if (CommonUIManager* common = CommonUIManager::Instance()) common->CloseAll();
    if (FingerPanel* finger = FingerPanel::Instance()) finger->Hide();
    // Clean-up comes last, because the assets of a screen can be released only once closing has
    // dropped the references to them.
    if (cleanup)
        if (AppManager* app = AppManager::Instance()) app->Cleanup();
}
