// The round end of PetjumpGameManager: events, the end panels, the counters, the boxes and the
// coin counter.
#include "games/petjump/ui/EndOfBonusLevelUI.h"
#include "games/petjump/ui/EndOfRegularLevel.h"
#include "games/petjump/round/PetjumpGame.h"
#include "games/petjump/scene/PetjumpGameManager.h"
#include "games/petjump/ui/PetjumpProgressPanel.h"
#include "games/petjump/levels/PetjumpRoundData.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/time/Time.h"
#include "platform/ui/canvas/RectTransform.h"
#include "progress/content/GameElementType.h"
#include "progress/content/MergeData.h"
#include "progress/player/UserData.h"
#include "sdk/foundation/utilities/scene/GameUtilsLookup.h"
#include "shell/navigation/FlowManager.h"
#include "shell/startup/AppManager.h"
#include "shell/ui/CreditTextView.h"

using Quorvin::SDK::Analytics::AnalyticsParams;
namespace GameUtils = Quorvin::SDK::Utilities::GameUtils;

// Builds the parameters shared by RoundEnded and UserQuit, read from UserData at the moment of the
// call. Without MergeData the tier name is sent as an empty string rather than left out.
AnalyticsParams PetjumpGameManager::CommonEventParams() {
    AnalyticsParams p;
    p.Set("LevelsPlayed", UserData::CurrentTierGamesPlayed());
    p.Set("Tier", UserData::CurrentTier());
    MergeData* data = MergeData::Instance();
    p.Set("TierName", data ? data->GetSeriesTitle(UserData::CurrentTier()) : std::string());
    p.Set("Coins", UserData::Coins().ToString(0));
    return p;
}

bool PetjumpGameManager::IsbonusLevel(const PetjumpRoundData* round) const { return round && round->RoundType == "bonus"; }

// Fixes the play time, stops the following objects and sends the round event before branching on
// the result. The order matters on a win: SetState(SHOW_WIN) raises the saved counters, so after a
// regular round with 4 games played on the tier, the event says 4 and the counter then becomes 5.
// A loss raises no counter here, so SetNextRound gets the unchanged count.
void PetjumpGameManager::RoundEnded(bool win) {
    // startTime has to come from the same realtime-since-startup clock for the difference to be
    // the seconds played.
    if (currentRound)
        currentRound->timePlayed = static_cast<float>(eng::Time::RealtimeSinceStartup()) - currentRound->startTime;
    StopFollowObjects();
    AnalyticsParams p = CommonEventParams();
    p.Set(" IsWin", win);
    const bool bonus = IsbonusLevel(currentRound.get());
    p.Set("IsBonus", bonus);
    if (bonus) p.Set("CoinsCollected", game ? game->GetCollectedBonusCoins() : 0);
    AppManager::AnalyticsEvent("PetjumpRoundEnded", p, false);
    if (win) {
        AppManager::AnalyticsEvent("QuestLevelDone", {}, true);
        SetState(State::SHOW_WIN);
        return;
    }
    if (PetjumpProgressPanel* header = progressPanel.Get()) header->Hide();
    SetNextRound(UserData::CurrentTier(), UserData::CurrentTierGamesPlayed());
}

// Restarts the timer on each call, even when the state stays the same. SHOW_WIN also opens the end
// panel and saves the win; the old state is not checked, so each call with SHOW_WIN counts another
// win.
void PetjumpGameManager::SetState(State newState) {
    state = newState;
    timer = 0;
    if (newState != State::SHOW_WIN) return;
    ShowEndLevelPopup();
    if (PetjumpProgressPanel* header = progressPanel.Get()) header->SetJumpPointsActive(false);
    UpdateCounters();
    // The reward is not in this balance yet, because the end panel adds it when its coins arrive.
    UpdateCoinsText(UserData::Coins(), false);
}

void PetjumpGameManager::ShowEndLevelPopup() {
    eng::RectTransform* target = coinsPanel.Get();
    PetjumpGame* g = game.Get();
    if (IsbonusLevel(currentRound.get())) {
        eng::Log::Infof("Bonus coins: {0} of total coins: {1}", g ? g->GetCollectedBonusCoins() : 0,
                        g ? g->GetTotalBonusCoins() : 0);
        if (EndOfBonusLevelUI* panel = endBonusLevel.Get())
            panel->Show(target, g ? g->GetCollectedCurrency() : GameCurrencyType(0), [this] {
                // This action runs only after the coins have landed, so the game is fetched again
                // instead of capturing g, which could be gone by then.
                if (PetjumpGame* pg = game.Get()) pg->EndBonus();
                state = State::OFF;
                timer = 0;
                FlowManager::BackHome(true);
            });
        return;
    }
    MergeData* data = MergeData::Instance();
    // Feeds only the label on the button; the panel works out the credited amount itself in
    // EarnedCurrency.
    const GameCurrencyType amount =
        data ? data->CalcGameEarnedCoins(UserData::CurrentTier(), data->GetSpawnLevel(GameElementType::Creature))
             : GameCurrencyType(0);
    if (EndOfRegularLevel* panel = endOfLevelUI.Get())
        panel->Show(target, amount, [this] {
            state = State::OFF;
            timer = 0;
            FlowManager::BackHome(true);
        });
}

// A regular win moves the tier count and the jump points on by one, while a bonus win leaves both
// alone. Either kind counts as a won game and as one more play of its round type.
void PetjumpGameManager::UpdateCounters() {
    const bool bonus = IsbonusLevel(currentRound.get());
    if (!bonus) {
        UserData::SetCurrentTierGamesPlayed(UserData::CurrentTierGamesPlayed() + 1);
        UserData::SetJumpPoints(UserData::JumpPoints() + 1);
    }
    UserData::SetTotalGamesWon(UserData::TotalGamesWon() + 1);
    if (currentRound) UserData::SetTimesPlayed(currentRound->RoundType, UserData::GetTimesPlayed(currentRound->RoundType) + 1);
}

// Stores the new total first, so the header receives the sum and not the increment: with 3 pending
// boxes and val 2 it is given 5.
void PetjumpGameManager::CatchBarBoxes(int val) {
    UserData::SetPendingBoxes(UserData::PendingBoxes() + val);
    if (PetjumpProgressPanel* header = progressPanel.Get()) header->SetGameBoxes(UserData::PendingBoxes(), true);
}

void PetjumpGameManager::ShowBoxes(bool isBonusLevel) {
    PetjumpProgressPanel* header = progressPanel.Get();
    if (!header) return;
    header->SetBonusMode(isBonusLevel);
    if (!isBonusLevel) header->SetGameBoxes(UserData::PendingBoxes(), false);
}

// Adds to a running sum, so a second call for the same round counts its coins twice.
void PetjumpGameManager::AddRoundCoins() {
    if (currentRound) gameCoins += currentRound->CalcCoins();
}

// The label's second argument means "set at once", hence the inverted showAnim.
void PetjumpGameManager::UpdateCoinsText(const GameCurrencyType& coins, bool showAnim) {
    eng::RectTransform* panel = coinsPanel.Get();
    if (!panel) return;
    if (CreditTextView* label = panel->Owner()->GetComponentInChildren<CreditTextView>(true))
        label->Set(coins, !showAnim, CreditTextView::DEFAULT_DURATION, true);
}

void PetjumpGameManager::UserQuit() {
    AppManager::AnalyticsEvent("PetjumpQuit", CommonEventParams(), false);
    FlowManager::BackHome(true);
}

void PetjumpGameManager::ShowGameOver() {
    if (PetjumpProgressPanel* header = progressPanel.Get()) header->Hide();
    state = State::SHOW_RETRY;
    timer = 0;
}

int PetjumpGameManager::GetHighScore() { return UserData::GetHighScore("Petjump"); }
