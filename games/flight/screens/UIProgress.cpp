/*
 * Shows the player's coin and diamond balances and keeps them current while the object is enabled.
 * OnEnable finds the views, subscribes to the UserData events and draws the present amounts; the
 * events then lead to the two update methods. A counter that was not found is skipped.
 */
#include "games/flight/screens/UIProgress.h"

#include "platform/anim/Animator.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/render/camera/Camera.h"
#include "platform/ui/canvas/Canvas.h"
#include "progress/player/UserData.h"
#include "sdk/foundation/utilities/scene/GameUtilsLookup.h"
#include "shell/ui/CreditTextView.h"

namespace GameUtils = Quorvin::SDK::Utilities::GameUtils;

namespace {
// The panel's first counter and its icon.
void FindPanel(eng::Transform* root, const char* panelName, eng::Ref<CreditTextView>& text,
               eng::Ref<eng::Transform>& icon) {
    eng::Transform* panel = GameUtils::DeepChild(root, panelName);
    if (!panel) return;
    text = panel->Owner()->GetComponentInChildren<CreditTextView>(true);
    // The stored transform is the icon inside the panel, not the panel itself, so CoinsPanel() and
    // GemsPanel() return icons. Both panels are searched for the same child name.
    icon = GameUtils::DeepChild(panel, "CoinIcon");
}
}  // namespace

eng::Transform* UIProgress::CoinsPanel() const { return coinsPanel_.Get(); }
eng::Transform* UIProgress::GemsPanel() const { return gemsPanel_.Get(); }
CreditTextView* UIProgress::coinsText() const { return coinsText_.Get(); }
CreditTextView* UIProgress::gemsText() const { return gemsText_.Get(); }

void UIProgress::Init() {
    if (isReady_) return;
    // Set before the search, so a panel that is missing now is not looked for again on later
    // calls.
    isReady_ = true;
    FindPanel(GetTransform(), "CoinsPanel", coinsText_, coinsPanel_);
    FindPanel(GetTransform(), "DiamondsPanel", gemsText_, gemsPanel_);
    anim_ = GetComponent<eng::Animator>();
}

eng::Camera* UIProgress::cam() const {
    eng::Canvas* canvas = eng::Canvas::Of(Owner());
    return canvas ? canvas->RootCanvas()->WorldCamera() : nullptr;
}

void UIProgress::OnEnable() {
    Init();
    coinsEvent_ = UserData::ActionUpdateCoins().Subscribe(
        [this](const GameCurrencyType& amount, bool showAnim) { UpdateCoinsText(amount, showAnim); });
    gemsEvent_ = UserData::ActionUpdateDiamonds().Subscribe(
        [this](const GameCurrencyType& amount, bool showAnim) { UpdateDiamondsText(amount, showAnim); });
    // Changes made while this object was disabled raised no update here, so the balances are read
    // afresh and shown without animation.
    UpdateCoinsText(UserData::Coins(), false);
    UpdateDiamondsText(UserData::Diamonds(), false);
}

void UIProgress::OnDisable() {
    // The handlers capture this object, so the subscriptions must not outlive its enabled time.
    coinsEvent_.Reset();
    gemsEvent_.Reset();
}

void UIProgress::SetVisible(bool v) {
    Init();
    // Showing activates the object before setting the animator flag. Hiding only clears the flag:
    // the object stays active here and keeps receiving balance updates.
    if (v) Owner()->SetActive(true);
    if (anim_) anim_->SetBool("Visible", v);
}

void UIProgress::UpdateCoinsText(const GameCurrencyType& amount, bool showAnim) {
    // The second argument has the opposite sense to showAnim, hence the negation.
    if (coinsText_) coinsText_->Set(amount, !showAnim, CreditTextView::DEFAULT_DURATION, true);
}

void UIProgress::UpdateDiamondsText(const GameCurrencyType& amount, bool showAnim) {
    if (gemsText_) gemsText_->Set(amount, !showAnim, CreditTextView::DEFAULT_DURATION, true);
}
