/*
 * Holds a pair of actions between Show and the player's answer. OnConfirm has two routes: with a
 * kept action it closes and runs that action, and without one it asks the game manager to quit.
 * Both go through an advert when an ad manager exists.
 */
#include "games/petjump/popups/GameQuitPopup.h"

#include "games/petjump/scene/PetjumpGameManager.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/ui/controls/Button.h"
#include "sdk/ads/manager/AdManager.h"
#include "sdk/foundation/utilities/scene/GameUtilsLookup.h"

namespace GameUtils = Quorvin::SDK::Utilities::GameUtils;
using Quorvin::SDK::AdManager;

void GameQuitPopup::OnCreate() {
    eng::Ref<GameQuitPopup> self(this);
    if (auto* confirm = GameUtils::DeepChild<eng::Button>(GetTransform(), "ConfirmButton"))
        confirm->onClick.Add([self] {
            if (GameQuitPopup* p = self.Get()) p->OnConfirm();
        });
    if (auto* cancel = GameUtils::DeepChild<eng::Button>(GetTransform(), "CancelButton"))
        cancel->onClick.Add([self] {
            if (GameQuitPopup* p = self.Get()) p->Hide();
        });
    // The hook for derived popups, run once the common buttons are bound.
    Init();
}

void GameQuitPopup::Show(Action confirm, Action cancel) {
    onConfirm = std::move(confirm);
    onCancel = std::move(cancel);
    Owner()->SetActive(true);
}

void GameQuitPopup::Show() {
    FlowFinalize();
    Owner()->SetActive(true);
}

void GameQuitPopup::OnConfirm() {
    AdManager* ads = AdManager::Instance();
    if (onConfirm) {
        Owner()->SetActive(false);
        // Taken out before FlowFinalize clears the members. The same action serves all three
        // advert callbacks, so it runs whatever the outcome.
        Action confirm = std::move(onConfirm);
        FlowFinalize();
        if (ads)
            ads->TryShowAd(keepPlayFlow(), confirm, confirm, confirm, {}, true);
        else
            confirm();
        return;
    }
    eng::Ref<GameQuitPopup> self(this);
    auto quit = [self] {
        if (GameQuitPopup* p = self.Get()) p->PlayGameQuit();
    };
    auto nothing = [] {};
    // Unlike the route above, only the first callback quits; the other two do nothing.
    if (ads)
        ads->TryShowAd(keepPlayFlow(), quit, nothing, nothing, {}, true);
    else
        quit();
}

void GameQuitPopup::Hide() {
    Owner()->SetActive(false);
    // Moved out and cleared before the call, so a cancel action that opens the popup again does
    // not lose its new actions.
    Action cancel = std::move(onCancel);
    FlowFinalize();
    if (cancel) cancel();
}

void GameQuitPopup::FlowFinalize() {
    onConfirm = nullptr;
    onCancel = nullptr;
}

void GameQuitPopup::PlayGameQuit() {
    if (PetjumpGameManager* manager = PetjumpGameManager::Instance()) manager->UserQuit();
    FlowFinalize();
}
