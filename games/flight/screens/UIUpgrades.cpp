/*
 * Keeps counters, stat bars and upgrade buttons in step with the player's balances and the flying
 * body's stats. Show fills in the counters, switches the screen on and then updates bars and
 * buttons; while the screen is enabled, balance events keep the counters current. A gem change
 * also refreshes the buttons, because the gem balance decides what can be bought. UpdateStatsBar
 * saves the stats it was given by the body, and the next animated showing starts from them.
 */
#include "games/flight/screens/UIUpgrades.h"

#include "games/flight/scene/CanonGameManager.h"
#include "games/flight/body/PlayerPivot.h"
#include "games/flight/screens/StatBar.h"
#include "games/flight/screens/UIStatsBar.h"
#include "games/flight/screens/UIUpgradeButton.h"
#include "platform/anim/Animator.h"
#include "platform/engine/scene/SceneObject.h"
#include "progress/player/UserData.h"
#include "sdk/foundation/utilities/scene/GameUtilsLookup.h"
#include "shell/ui/CreditTextView.h"
#include "shell/ui/FingerPanel.h"

namespace GameUtils = Quorvin::SDK::Utilities::GameUtils;

namespace {

CreditTextView* CounterOf(const eng::Ref<eng::Transform>& panel) {
    return panel ? panel->Owner()->GetComponentInChildren<CreditTextView>(true) : nullptr;
}

void SetDigits(const eng::Ref<eng::Transform>& panel) {
    if (!panel) return;
    for (CreditTextView* counter : GameUtils::FindDeepChildren<CreditTextView>(panel.Get())) counter->SetDigits(1);
}

const PlayerPivot* FlyingBody() {
    CanonGameManager* game = CanonGameManager::Instance();
    return game ? game->playerPivot.Get() : nullptr;
}

// Share of the highest stat value, which itself gives 1. The casts come before the division, as
// integer division would turn smaller stats into 0.
float Bar(int stat) { return static_cast<float>(stat) / static_cast<float>(PlayerPivot::highestStatValue); }

}  // namespace

eng::SceneObject* UIUpgrades::ButtonPlay() const { return buttonPlay_.Get(); }

UIStatsBar* UIUpgrades::StatsBar() const { return statsBar.Get(); }

void UIUpgrades::Init() {
    // OnCreate, OnEnable and Show all call this, whichever comes first; a second pass would add
    // each button to the list again.
    if (isReady) return;
    isReady = true;
    CoinsPanel = GameUtils::DeepChild(GetTransform(), "CoinsPanel");
    DiamondsPanel = GameUtils::DeepChild(GetTransform(), "DiamondsPanel");
    statsBar = GameUtils::DeepChild<UIStatsBar>(GetTransform(), "Performance");
    buttonPlay_ = GameUtils::DeepChild(Owner(), "ButtonPlay");
    SetDigits(CoinsPanel);
    SetDigits(DiamondsPanel);
    anim = GetComponent<eng::Animator>();
    for (UIUpgradeButton* button : GameUtils::FindDeepChildren<UIUpgradeButton>(GetTransform())) {
        upgradeButtons.emplace_back(button);
        button->Init();
    }
}

void UIUpgrades::OnEnable() {
    Init();
    coinsEvent_ = UserData::ActionUpdateCoins().Subscribe(
        [this](const GameCurrencyType& amount, bool showAnim) { UpdateCoinsText(amount, showAnim); });
    gemsEvent_ = UserData::ActionUpdateDiamonds().Subscribe(
        [this](const GameCurrencyType& amount, bool showAnim) { OnUpdatedDiamonds(amount, showAnim); });
}

// The handlers hold a bare this, so the subscriptions end with the enabled time.
void UIUpgrades::OnDisable() {
    coinsEvent_.Reset();
    gemsEvent_.Reset();
}

void UIUpgrades::Show(bool showStatsAnim) {
    Init();
    UpdateCoinsText(UserData::Coins(), false);
    OnUpdatedDiamonds(UserData::Diamonds(), false);
    Owner()->SetActive(true);
    // A close asked for while the screen was closed already must not close it now.
    if (anim) anim->ResetTrigger("Close");
    // Tests for this one tutorial step or finished onboarding. At other times bars and buttons go
    // off and Show ends early, leaving the stored stats as they were.
    const bool visible = UserData::tutorialState() == UserData::TutorialState::TUTORIAL_PLAYGAME2 ||
                         UserData::OnBoardingDone();
    for (const auto& button : upgradeButtons)
        if (button) button->Owner()->SetActive(visible);
    if (statsBar) statsBar->Owner()->SetActive(visible);
    if (!visible) return;
    UpdateStatsBar(!showStatsAnim);
    RefreshButtons();
}

void UIUpgrades::Hide() {
    if (anim) anim->SetTrigger("Close");
}

void UIUpgrades::ResetUpgradeButtonsRVCount() {
    for (const auto& button : upgradeButtons)
        if (button) button->ResetRVCount();
}

void UIUpgrades::RefreshButtons() {
    for (const auto& button : upgradeButtons)
        if (button) button->Refresh();
    const PlayerPivot* body = FlyingBody();
    // Just the speed bar moves here, and the stored stats stay, so the next animated showing
    // starts from the speed UpdateStatsBar saved last.
    if (statsBar && body) statsBar->SetSpeed(Bar(body->GetCurrentStatsWithBonuses()[1]));
}

void UIUpgrades::UpdateStatsBar(bool immediately) {
    const PlayerPivot* body = FlyingBody();
    if (!body) return;
    // Fuel, speed, steering, gliding, height.
    const PlayerPivot::Stats s = body->GetCurrentStatsWithBonuses();
    // The body lists steering before gliding, the bars and the stored list the other way round:
    // 10, 20, 30, 40 from the body is stored as 10, 20, 40, 30.
    const int fuel = s[0], speed = s[1], steering = s[2], gliding = s[3];
    if (statsBar) {
        if (immediately) {
            statsBar->ApplyAllImmediate(Bar(fuel), Bar(speed), Bar(gliding), Bar(steering));
        } else {
            // Stored as fuel, speed, gliding, steering; missing entries read as 0.
            std::vector<int> last = UserData::LastStats();
            // A shorter or empty list would be read past its end; with nothing stored, the bars
            // grow from 0.
            last.resize(4, 0);
            statsBar->ApplyAllImmediate(Bar(last[0]), Bar(last[1]), Bar(last[2]), Bar(last[3]));
            statsBar->SetAll(Bar(fuel), Bar(speed), Bar(gliding), Bar(steering));
        }
    }
    // Saved after LastStats was read, or the animation would start at its own end.
    const int stored[] = {fuel, speed, gliding, steering};
    UserData::SetLastStats(stored);
}

// The counter's second argument means at once, the opposite of showAnim.
void UIUpgrades::UpdateCoinsText(const GameCurrencyType& coins, bool showAnim) {
    if (CreditTextView* counter = CounterOf(CoinsPanel))
        counter->Set(coins, !showAnim, CreditTextView::DEFAULT_DURATION, true);
}

void UIUpgrades::OnUpdatedDiamonds(const GameCurrencyType& diamonds, bool showAnim) {
    if (CreditTextView* counter = CounterOf(DiamondsPanel))
        counter->Set(diamonds, !showAnim, CreditTextView::DEFAULT_DURATION, true);
    RefreshButtons();
}

void UIUpgrades::ShowHint(UpgradeType type) {
    FingerPanel* finger = FingerPanel::Instance();
    if (!finger || finger->isPlaying() || upgradeButtons.empty()) return;
    // Fallback when no button has the type; the empty check above is what makes front() valid.
    UIUpgradeButton* target = upgradeButtons.front().Get();
    for (const auto& button : upgradeButtons)
        if (button && button->GetUpgradeType() == type) {
            target = button.Get();
            break;
        }
    if (target) finger->Point(target->Owner(), 0.1f, FingerPanel::PointType::ClickShort, false);
}
