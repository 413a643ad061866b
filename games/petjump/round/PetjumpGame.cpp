/*
 * Drives a round once its bars stand: taps, landings, falls, the win and the clean-up. TryJump
 * advances currentBarIndex as a jump starts, and OnLand compares it with the number of bars to
 * decide whether the round is won. A fall leads through the popup in AfterFall back to StartRound.
 * A win freezes the bars in OnSuccess1, and OnSuccess3 or OnSuccess4 clears the round. ClearRound
 * then leaves Update to step through CLEAR, ROUND_END and OFF and report the result to the
 * manager. OnCreate has to run first, since it fills the refs that the other methods test before
 * use.
 */
#include "games/petjump/round/PetjumpGame.h"

#include "games/petjump/popups/GameTryAgainPopup.h"
#include "games/petjump/ui/InventoryProgressBar.h"
#include "games/petjump/round/PetjumpBar.h"
#include "games/petjump/round/PetjumpBarBox.h"
#include "games/petjump/scene/PetjumpGameManager.h"
#include "games/petjump/round/PetjumpPlayer.h"
#include "games/petjump/levels/PetjumpRoundData.h"
#include "games/petjump/round/PetjumpTarget.h"
#include "platform/anim/Animator.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/time/Time.h"
#include "platform/physics/planar/Collider2D.h"
#include "progress/content/MergeData.h"
#include "progress/player/UserData.h"
#include "sdk/foundation/utilities/scene/GameUtilsLookup.h"
#include "shell/navigation/CommonUIManager.h"
#include "shell/startup/AppManager.h"
#include "shell/ui/FingerPanel.h"
#include "shell/ui/ModalPanel.h"
#include "platform/engine/core/RunState.h"

using eng::Transform;
namespace GameUtils = Quorvin::SDK::Utilities::GameUtils;
PetjumpGame::Statics& PetjumpGame::S() { return eng::RunState<Statics>(); }


void PetjumpGame::OnCreate() {
    S().instance_ = this;
    Transform* root = GetTransform();
    auto find = [root](const char* name) { return GameUtils::DeepChild(root, name); };
    auto object = [](Transform* t) { return t ? t->Owner() : nullptr; };
    bonusLevel = object(find("BonusLevel"));
    if (bonusLevel) coinsBonusPanel = object(GameUtils::DeepChild(bonusLevel->GetTransform(), "CoinsBonusPanel"));
    targetObject = object(find("TargetObject"));
    targetObjectBonus = object(find("TargetObjectBonus"));
    baseRange = find("BaseRange");
    // The edges are looked up before the range object is switched off; the refs to them stay held
    // for EdgeR and EdgeL.
    if (Transform* br = baseRange.Get()) {
        edgeR = GameUtils::DeepChild(br, "EdgeR");
        edgeL = GameUtils::DeepChild(br, "EdgeL");
        br->Owner()->SetActive(false);
    }
    startPos = find("StartPos");
    if (Transform* sp = startPos.Get()) {
        // The marker's local y is the vertical step between bars. Without the marker barHeight
        // stays 0 and StartRound puts the bars on one spot.
        if (Transform* h = GameUtils::DeepChild(sp, "BarHeight")) barHeight = h->LocalPosition().y;
        coinPos = GameUtils::DeepChild(sp, "CoinPos");
    }
    barsHolder = find("BarsHolder");
    if (Transform* t = find("Target")) target = t->Owner()->GetComponent<PetjumpTarget>();
    if (Transform* pb = find("PetjumpProgressBar")) {
        progressBar = pb->Owner()->GetComponent<InventoryProgressBar>();
        progressBarAnimator = pb->Owner()->GetComponent<eng::Animator>();
    }
    coinsHolder = find("CoinsHolder");
    if (Transform* ch = coinsHolder.Get())
        if (Transform* sample = GameUtils::DeepChild(ch, "PetjumpBarCoin")) {
            petjumpBarCoin = sample->Owner()->GetComponent<PetjumpBarBox>();
            sample->Owner()->SetActive(false);
        }
    if (Transform* cc = find("CoinColliderBase")) {
        coinColliderBase = cc->Owner()->GetComponent<eng::Collider2D>();
        cc->Owner()->SetActive(false);
    }
    if (Transform* p = find("Player")) player = p->Owner()->GetComponent<PetjumpPlayer>();
    if (PetjumpTarget* t = target.Get()) t->Hide();

    // The first template of a kind wins. A later one of the same kind is logged and skipped, so
    // the order of barPrefabs matters.
    for (const PetjumpBarTemplate& t : barPrefabs) {
        if (prefabsByType.count(t.kind)) {
            eng::Log::Error("Petjump: a second bar template of kind " + ToString(t.kind) + " is ignored");
            continue;
        }
        prefabsByType[t.kind] = t.bar;
    }
    barToCoinsMap.Clear();
    allocatedCoins = 0;
    collectedCoins = 0;
}

// Zeroing the timer on each change makes it count the seconds spent in the current state, which
// the wait in CLEAR relies on. Setting the same state again restarts the count.
void PetjumpGame::SetState(State s) {
    state = s;
    timer = 0;
    if (s == State::PLAY)
        if (PetjumpGameManager* manager = PetjumpGameManager::Instance()) manager->SetPauseButtonActive(true);
}

bool PetjumpGame::IsRoundBonus(const PetjumpRoundData* r) { return r && r->RoundType == "bonus"; }

// currentBarIndex names the next bar to jump to, not the one the player stands on. With 5 bars,
// the jump at index 4 goes to the last bar and leaves 5, so the first test refuses further taps
// until a reset.
bool PetjumpGame::TryJump() {
    PetjumpGameManager* manager = PetjumpGameManager::Instance();
    PetjumpPlayer* p = player.Get();
    if (currentBarIndex >= static_cast<int>(gameBars.size())) return false;
    if (!manager || manager->GetState() != PetjumpGameManager::State::PLAY_ROUND) return false;
    if (!p || !p->CanJump()) return false;
    if (barsPaused || ModalPanel::IsAnyActive()) return false;
    p->JumpTo(gameBars[static_cast<size_t>(currentBarIndex)].Get());
    ++currentBarIndex;
    // Runs after the increment, so that the coin window is worked out around the new next bar.
    if (IsRoundBonus(round.get())) RefreshCoins();
    UserData::SetTutorialDone(gameID);
    if (FingerPanel* finger = FingerPanel::Instance()) finger->Hide();
    return true;
}

// The index was already advanced in TryJump, so landing on gameBars[2] shows 3 bars done.
void PetjumpGame::OnLand(float) {
    if (InventoryProgressBar* bar = progressBar.Get())
        bar->Set(currentBarIndex, round ? round->barCount : 0, true, 0);
    // Compares with the bars really built rather than barCount, because StartRound skips a bar it
    // can't spawn.
    if (currentBarIndex >= static_cast<int>(gameBars.size())) OnSuccess1();
}

void PetjumpGame::OnFall() {
    if (InventoryProgressBar* bar = progressBar.Get()) bar->Set(0, round ? round->barCount : 0, true, 0);
}

// Leaving PLAY also stops the coin pick-up in Update. Both popup callbacks capture nothing and
// look up the game or manager when they run, so they hold no pointer that could go stale while the
// popup is open.
void PetjumpGame::AfterFall() {
    SetState(State::FALL_PAUSE);
    if (PetjumpGameManager* manager = PetjumpGameManager::Instance()) manager->StopFollowObjects();
    if (GameTryAgainPopup* popup = CommonUIManager::Popup<GameTryAgainPopup>(CommonUIManager::kGameTryAgainPopup)) {
        popup->Show([] {
            if (PetjumpGame* game = PetjumpGame::Instance()) game->RestartAfterFall();
        },
                    [] {
                        if (PetjumpGameManager* manager = PetjumpGameManager::Instance()) manager->UserQuit();
                    });
    }
}

void PetjumpGame::RestartAfterFall() {
    // The same round data is used again, but StartRound draws obstacles, speeds and boxes anew, so
    // the column can differ from the one the player fell from.
    StartRound(round);
    AppManager::AnalyticsEvent("PetjumpRestart", PetjumpGameManager::CommonEventParams(), false);
}

void PetjumpGame::Pause() {
    for (auto& ref : gameBars)
        if (PetjumpBar* b = ref.Get()) b->Pause();
    // TryJump reads this flag, so pausing refuses taps as well as stopping the bars.
    barsPaused = true;
    if (IsRoundBonus(round.get())) SetCoinAnimators(false);
}

void PetjumpGame::Resume() {
    for (auto& ref : gameBars)
        if (PetjumpBar* b = ref.Get()) b->Resume();
    barsPaused = false;
    if (IsRoundBonus(round.get())) SetCoinAnimators(true);
}

void PetjumpGame::OnSuccess1() {
    win = true;
    if (PetjumpPlayer* p = player.Get()) p->JumpToTarget(target.Get());
    Pause();
    if (PetjumpGameManager* manager = PetjumpGameManager::Instance()) manager->SetPauseButtonActive(false);
    // Update does nothing in WIN_EFFECT except count the timer; the state holds until another call
    // changes it, such as the ClearRound in OnSuccess3 or OnSuccess4.
    SetState(State::WIN_EFFECT);
}

void PetjumpGame::OnSuccess1a() {
    if (PetjumpTarget* t = target.Get()) t->PetReached();
}

void PetjumpGame::OnSuccess2() {
    if (PetjumpGameManager* manager = PetjumpGameManager::Instance()) {
        manager->ShowBoxes(IsRoundBonus(round.get()));
        manager->AddRoundCoins();
    }
}

void PetjumpGame::OnSuccess3() {
    if (PetjumpGameManager* manager = PetjumpGameManager::Instance()) manager->LevelTransition(true, 0);
    // ClearRound leaves this flag alone, so the value set here is the one Update passes to
    // RoundEnded after the wait.
    win = true;
    ClearRound();
    if (eng::Animator* a = progressBarAnimator.Get()) a->SetTrigger("Disappear");
    if (PetjumpTarget* t = target.Get()) t->SetState(PetjumpTarget::State::WAIT);
}

void PetjumpGame::OnSuccess4() {
    win = true;
    ClearRound();
}

void PetjumpGame::EndBonus() {
    if (IsRoundBonus(round.get()))
        if (eng::SceneObject* b = bonusLevel.Get()) b->SetActive(false);
}

// Only the list of bars in play is emptied. barPool still refers to the same bars, which lets
// SpawnBar use them again. The coin counters are also kept, so the totals can still be read after
// the clear.
void PetjumpGame::ClearRound() {
    for (auto& ref : gameBars)
        if (PetjumpBar* b = ref.Get()) b->Remove();
    gameBars.clear();
    moneyBoxes.ReturnAll();
    barsPaused = false;
    SetState(State::CLEAR);
    if (IsRoundBonus(round.get())) FreeAllCoins();
}

void PetjumpGame::Clear() {
    if (roundStarted) ClearRound();
    // Replaces the CLEAR state that ClearRound has just set, so Update neither waits nor reports a
    // round end.
    SetState(State::OFF);
}

void PetjumpGame::Update() {
    timer += eng::Time::DeltaTime();
    switch (state) {
        case State::PLAY:
            if (IsRoundBonus(round.get())) {
                PetjumpGameManager* manager = PetjumpGameManager::Instance();
                // Both this object and the manager must be in play; a coin touched while the
                // manager is in another state stays where it is.
                if (manager && manager->GetState() == PetjumpGameManager::State::PLAY_ROUND) PickUpCoins();
            }
            break;
        case State::CLEAR:
            // The timer started at 0 in ClearRound, so the round end comes a little over one
            // second after the clear. ROUND_END then lasts until the next Update.
            if (timer > 1) {
                SetState(State::ROUND_END);
                if (eng::SceneObject* panel = coinsBonusPanel.Get()) panel->SetActive(false);
            }
            break;
        case State::ROUND_END:
            // OFF is set before the manager is told, so that if RoundEnded starts a new round at
            // once, its PLAY state isn't overwritten here.
            SetState(State::OFF);
            if (PetjumpGameManager* manager = PetjumpGameManager::Instance()) manager->RoundEnded(win);
            break;
        default:
            break;
    }
}
