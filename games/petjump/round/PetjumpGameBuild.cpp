// The round build and reset of PetjumpGame: the obstacle draw, the bars and the money boxes on them.
#include <cmath>

#include "games/petjump/ui/InventoryProgressBar.h"
#include "games/petjump/levels/PetJumpSeriesLevels.h"
#include "games/petjump/round/PetjumpBar.h"
#include "games/petjump/round/PetjumpBarBox.h"
#include "games/petjump/round/PetjumpGame.h"
#include "games/petjump/scene/PetjumpGameManager.h"
#include "games/petjump/round/PetjumpPlayer.h"
#include "games/petjump/levels/PetjumpRoundData.h"
#include "games/petjump/round/PetjumpTarget.h"
#include "platform/anim/Animator.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/random/Random.h"
#include "platform/engine/resources/Resources.h"
#include "platform/engine/scene/Lifetime.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/math/FloatMath.h"
#include "platform/ui/graphics/Label.h"
#include "shell/startup/AppManager.h"

using eng::Random;
using eng::Transform;
using eng::Vector3;

// The pointer is taken by value, so RestartAfterFall can pass the round member itself. ClearRound
// sets CLEAR and Reset sets PLAY within this one call, so Update doesn't see the CLEAR state of a
// start. Reset runs while gameBars is empty; the bars are built after it. A null round stops
// there, with the old bars gone and the state at PLAY.
void PetjumpGame::StartRound(std::shared_ptr<PetjumpRoundData> newRound) {
    round = std::move(newRound);
    if (round) round->Validate();
    roundStarted = true;
    ClearRound();
    Reset(true);
    if (!round) return;

    std::vector<PetjumpObstacleType> kinds = ObstacleKinds(round->obstacleTypes);
    const int barCount = round->barCount;
    // The product stays in float32, as authored: 0.1f x 30 is exactly 3.
    const float product = round->obstacleProb * static_cast<float>(barCount);
    // Rounded up, so 0.25 x 10 bars = 2.5 gives 3 obstacles. An empty kinds list must give 0, or
    // the modulo below would divide by zero.
    const int n = kinds.empty() ? 0 : eng::FloatMath::CeilToInt(product);
    // The first and last bars stay plain, so only the ones between get a slot; one or two bars
    // give an empty list.
    const int middle = std::max(barCount - 2, 0);
    std::vector<PetjumpObstacleType> list(static_cast<size_t>(middle), PetjumpObstacleType::None);
    // Kinds are dealt in turn: with kinds A and B, n = 3 and 8 slots, the list starts A, B, A and
    // the rest stay None. An n above the slot count is cut off by the loop bound.
    for (int j = 0; j < middle; ++j)
        if (j < n) list[static_cast<size_t>(j)] = kinds[static_cast<size_t>(j) % kinds.size()];
    // A shuffle that swaps each slot with itself or a later one, so the dealt kinds spread over
    // the column. Range must exclude its upper bound here, since index middle lies past the end.
    for (int j = 0; j + 1 < middle; ++j) std::swap(list[static_cast<size_t>(j)], list[static_cast<size_t>(Random::Range(j, middle))]);

    auto series = round->seriesRef.lock();
    const bool bonus = IsRoundBonus(round.get());
    const Vector3 start = startPos ? startPos->LocalPosition() : Vector3();
    PetjumpBar* last = nullptr;
    for (int i = 0; i < barCount; ++i) {
        const bool isMiddle = i > 0 && i < barCount - 1;
        const PetjumpObstacleType kind = isMiddle ? list[static_cast<size_t>(i - 1)] : PetjumpObstacleType::None;
        bool withBox = false;
        // The box limit is tested first, so no random number is drawn once the round has its
        // maximum. Without a series there are no boxes.
        if (isMiddle && series && moneyBoxes.InRound() < series->boxMax) withBox = Random::Value() < series->boxProb;
        PetjumpBar* bar = SpawnBar(kind);
        if (!bar) continue;
        // Bar i stands i + 1 steps above the start: with a step of 2, bar 0 is at +2 and bar 4 at
        // +10. A bar that failed to spawn leaves its gap, as the height follows i and not the list
        // size.
        bar->GetTransform()->SetLocalPosition(start + Vector3(0, barHeight * static_cast<float>(i + 1), 0));
        float speed = round->speed;
        float range = round->range;
        // ChangingSpeed bars take the round's exact values. Others vary both ways: speed 2 with
        // variance 0.5 lies between 1.5 and 2.5.
        if (kind != PetjumpObstacleType::ChangingSpeed) {
            speed += Random::Range(-round->speedVariance, round->speedVariance);
            range += Random::Range(-round->rangeVariance, round->rangeVariance);
        }
        // The last bar's range is capped at 1, while in a bonus round the one before it is set to
        // exactly 1, whatever was drawn above. That is also the bar to which RefreshCoins gives
        // the narrower coin rows.
        if (i == barCount - 1) range = std::min(range, 1.0f);
        if (bonus && i == barCount - 2) range = 1;
        // Even bars start with direction 1 and odd ones with -1. The delay grows with height: at
        // an interval of 0.2, bar 0 gets 0.2 and bar 4 gets 1.0.
        bar->Set(range, speed, i % 2 == 0 ? 1.0f : -1.0f, true, barInterval * static_cast<float>(i + 1));
        bar->Owner()->SetName("Bar" + std::to_string(i) + "_" + ToString(kind) + "_" + bar->Type());
        if (withBox) {
            if (PetjumpBarBox* box = moneyBoxes.Spawn(GetTransform())) {
                // On a fence the box sits in the middle; elsewhere it is shifted at random by up
                // to 0.15 to either side.
                const float x = kind == PetjumpObstacleType::Fence ? 0.0f : Random::Range(-0.15f, 0.15f);
                const Vector3 cp = coinPos ? coinPos->LocalPosition() : Vector3();
                bar->AddBox(box, Vector3(x, cp.y, cp.z));
            }
        }
        last = bar;
    }
    if (PetjumpTarget* t = target.Get(); t && last) {
        Vector3 p = t->GetTransform()->Position();
        // Only the height follows the last bar that was built; the target keeps its own x and z.
        p.y = last->GetTransform()->Position().y;
        t->GetTransform()->SetPosition(p);
    }
    if (eng::SceneObject* b = bonusLevel.Get()) b->SetActive(bonus);
    if (eng::SceneObject* panel = coinsBonusPanel.Get()) panel->SetActive(bonus);
    // Both counters must be zeroed before RefreshCoins, which adds the first coins to
    // allocatedCoins.
    collectedCoins = 0;
    allocatedCoins = 0;
    if (bonus) {
        RefreshCoins();
        UpdateBonusLabel();
    }
    if (eng::SceneObject* t = targetObject.Get()) t->SetActive(!bonus);
    if (eng::SceneObject* t = targetObjectBonus.Get()) t->SetActive(bonus);
    if (PetjumpGameManager* manager = PetjumpGameManager::Instance()) manager->StartFollowObjects();
}

void PetjumpGame::Reset(bool newRound) {
    for (auto& ref : gameBars)
        if (PetjumpBar* b = ref.Get()) b->Reset(newRound);
    moneyBoxes.ResetRound();
    PetjumpGameManager* manager = PetjumpGameManager::Instance();
    if (manager) manager->ShowBoxes(IsRoundBonus(round.get()));
    currentBarIndex = 0;
    if (PetjumpPlayer* p = player.Get()) p->Reset();
    if (PetjumpTarget* t = target.Get()) t->Reset();
    if (newRound)
        if (eng::Animator* a = progressBarAnimator.Get()) a->SetTrigger("Appear");
    if (InventoryProgressBar* bar = progressBar.Get()) bar->Set(0, round ? round->barCount : 0, !newRound, 0);
    // The root doubles as the sign that the pool exists, so its coins are made once and kept for
    // later rounds.
    if (!coinsPool.Root()) MakeCoinPool();
    if (manager) manager->TransitionOut();
    barsPaused = false;
    SetState(State::PLAY);
}

PetjumpBar* PetjumpGame::SpawnBar(PetjumpObstacleType kind) {
    const std::string roundType = round ? round->RoundType : std::string();
    PetjumpBar* bar = nullptr;
    // Looks for a sleeping bar of the same kind before making one. A simple bar fits a round of
    // any type, because TryUpdateStructure is called on it below; other bars must have been made
    // for this round type.
    for (auto& ref : barPool) {
        PetjumpBar* b = ref.Get();
        if (b && b->IsSleeping() && b->obstacleType == kind && (b->IsSimpleObstacle() || b->Type() == roundType)) {
            bar = b;
            break;
        }
    }
    if (!bar) {
        bar = GetNewObstacle(kind);
        if (!bar) return nullptr;
        barPool.push_back(bar);
    }
    if (Transform* holder = barsHolder.Get(); holder && bar->GetTransform()->Parent() != holder)
        bar->GetTransform()->SetParent(holder, false);
    if (bar->IsSimpleObstacle()) bar->TryUpdateStructure(roundType);
    gameBars.push_back(bar);
    return bar;
}

PetjumpBar* PetjumpGame::GetNewObstacle(PetjumpObstacleType kind) {
    std::shared_ptr<eng::Template> tmpl;
    const bool plain = PetjumpBar::IsSimpleObstacle(kind);
    if (plain) {
        tmpl = GetSimpleObstacle(kind);
    } else {
        // The round's own lookup must both return true and fill tmpl. Otherwise the miss is logged
        // and the simple template of that kind is used instead.
        const bool found = round && round->FuncGetObstacleResourceForRound &&
                           round->FuncGetObstacleResourceForRound(kind, tmpl) && tmpl;
        if (!found) {
            AppManager::CrashlyticsLog("Missing Resource of obstacle type: " + ToString(kind));
            tmpl = GetSimpleObstacle(kind);
        }
    }
    if (!tmpl) return nullptr;
    eng::SceneObject* made = eng::Instantiate(*tmpl, barsHolder.Get());
    PetjumpBar* bar = made ? made->GetComponent<PetjumpBar>() : nullptr;
    if (!bar) {
        eng::Log::Error("Petjump: the bar template of kind " + ToString(kind) + " holds no bar");
        if (made) eng::Destroy(made);
        return nullptr;
    }
    // SpawnBar compares this type when it looks for a bar to reuse, so a bar that isn't simple
    // goes back only into rounds of the type it was made for.
    bar->SetType(plain ? "new" : (round ? round->RoundType : std::string()));
    bar->Owner()->SetActive(false);
    return bar;
}

// An unknown kind falls back to the first template in barPrefabs. With no templates the result is
// null, and StartRound then leaves that bar out.
std::shared_ptr<eng::Template> PetjumpGame::GetSimpleObstacle(PetjumpObstacleType kind) {
    auto it = prefabsByType.find(kind);
    if (it != prefabsByType.end()) return it->second;
    eng::Log::Error("Missing prefab of obstacle type: " + ToString(kind));
    return barPrefabs.empty() ? nullptr : barPrefabs.front().bar;
}
