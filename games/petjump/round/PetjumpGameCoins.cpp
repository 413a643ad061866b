// The bonus coins of PetjumpGame: the view window over the bars, the pool's use and the pick-up.
#include <algorithm>

#include "games/petjump/round/PetjumpBar.h"
#include "games/petjump/round/PetjumpCoinPool.h"
#include "games/petjump/round/PetjumpGame.h"
#include "games/petjump/scene/PetjumpGameManager.h"
#include "games/petjump/round/PetjumpPlayer.h"
#include "games/petjump/levels/PetjumpRoundData.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/resources/Resources.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/math/FloatMath.h"
#include "platform/physics/planar/Collider2D.h"
#include "platform/ui/graphics/Label.h"
#include "progress/content/GameElementType.h"
#include "progress/content/MergeData.h"
#include "progress/player/UserData.h"
#include "shell/audio/AudioManager.h"
#include "shell/audio/VibrationManager.h"

using eng::Transform;
using eng::Vector3;

// The cast only serves to build the map's key type; the bar isn't changed.
int PetjumpGame::CoinsOnBar(const PetjumpBar* bar) const {
    const auto* coins = barToCoinsMap.GetValues(eng::Ref<PetjumpBar>(const_cast<PetjumpBar*>(bar)));
    return coins ? static_cast<int>(coins->size()) : 0;
}

// Keeps coins only on bars near the next jump. With 12 bars and currentBarIndex 4, the window runs
// from bar 2 to min(10, 7) = 7: bars 4 to 7 are filled if empty, 2 and 3 keep what they have, and
// coins on the others go back to the pool. The last bar is outside the window at any index,
// because of count - 2.
void PetjumpGame::RefreshCoins() {
    const int count = static_cast<int>(gameBars.size());
    const int lastInView = std::min(count - 2, currentBarIndex + 3);
    for (int a = 0; a < count; ++a) {
        PetjumpBar* bar = gameBars[static_cast<size_t>(a)].Get();
        if (!bar) continue;
        const bool inView = currentBarIndex - 2 <= a && a <= lastInView;
        const int held = CoinsOnBar(bar);
        if (inView) {
            // A bar already jumped to isn't filled again once its coins are gone.
            if (a >= currentBarIndex && held == 0) {
                if (round && a == round->barCount - 2)
                    AddBonusCoins(bar, barHeight, 8, 4, 0.1f);
                else
                    AddBonusCoins(bar, barHeight, 15, 7, 0.3f);
            }
            // Only the next two bars' coins can be picked up; coins further up are visible but
            // have their colliders off.
            if (a == currentBarIndex || a == currentBarIndex + 1)
                if (const auto* coins = barToCoinsMap.GetValues(bar))
                    for (const auto& coin : *coins)
                        if (Transform* t = coin.Get()) PetjumpCoinPool::SetCollider(t, true);
        } else if (held > 0) {
            RemoveBonusCoinsForBar(bar);
        }
    }
    // Comes last so that coins activated above get the right animator setting too, whatever they
    // had when they were freed.
    SetCoinAnimators(state == State::PLAY);
}

// The number of coins is coinRowsBetweenBars x coinsInRow: 2 x 7 = 14, or 2 x 4 = 8 near the top.
// numOfCoins only feeds the log line, where 15 / 2 * 2 also comes to 14.
void PetjumpGame::AddBonusCoins(PetjumpBar* bar, float height, int numOfCoins, int coinsInRow, float edgeMarginX) {
    eng::Log::Info("Add Coins :" + std::to_string(numOfCoins / 2 * 2));
    const Vector3 barPos = bar->GetTransform()->Position();
    for (int r = 1; r <= coinRowsBetweenBars; ++r) {
        for (int c = 0; c < coinsInRow; ++c) {
            // Spreads a row evenly from -edgeMarginX to +edgeMarginX. For 7 coins and 0.3, c = 0
            // gives -0.3, c = 3 gives 0 and c = 6 gives 0.3. A single coin goes to the middle,
            // which avoids dividing by zero.
            const float f = coinsInRow > 1 ? eng::FloatMath::Clamp01(static_cast<float>(c) / static_cast<float>(coinsInRow - 1)) : 0.5f;
            const float x = 2 * edgeMarginX * f - edgeMarginX;
            // The rows lie at 0.2 and 0.4 of the bar step above the bar.
            const float y = barPos.y + static_cast<float>(r) * 0.2f * height;
            Transform* coin = TakeCoin();
            if (!coin) continue;
            ++allocatedCoins;
            // Activating the coin marks it as taken; TakeCoin would otherwise return it again for
            // the next place in the row.
            coin->Owner()->SetActive(true);
            coin->SetPosition(Vector3(x, y, barPos.z));
            barToCoinsMap.Add(bar, coin);
            PetjumpCoinPool::SetCollider(coin, false);
        }
    }
}

void PetjumpGame::RemoveBonusCoinsForBar(PetjumpBar* bar) {
    const auto* coins = barToCoinsMap.GetValues(bar);
    if (!coins) return;
    // Remove changes the collection that coins points to, so the loop walks a copy.
    const auto copy = *coins;
    for (const auto& ref : copy) {
        barToCoinsMap.Remove(bar, ref);
        if (Transform* t = ref.Get()) FreeCoin(t);
    }
}

void PetjumpGame::FreeAllCoins() {
    coinsPool.FreeAll();
    barToCoinsMap.Clear();
}

// The root must exist first, since CreateNewCoin returns null without it. New coins are switched
// off because an inactive coin is what counts as free.
void PetjumpGame::MakeCoinPool() {
    coinsPool.MakeRoot(GetTransform());
    for (int i = 0; i < kCoinPoolSize; ++i)
        if (Transform* coin = CreateNewCoin()) coin->Owner()->SetActive(false);
}

// When all pooled coins are in use the pool grows by one, so kCoinPoolSize is a starting size and
// not a limit.
Transform* PetjumpGame::TakeCoin() {
    if (Transform* free = coinsPool.TakeFree()) return free;
    return CreateNewCoin();
}

void PetjumpGame::FreeCoin(Transform* coin) { PetjumpCoinPool::Free(coin); }

void PetjumpGame::SetCoinAnimators(bool on) { coinsPool.SetAnimators(on); }

void PetjumpGame::PickUpCoins() {
    PetjumpPlayer* p = player.Get();
    if (!p) return;
    const std::vector<eng::Collider2D*>* hits = p->OverlapingTriggers();
    if (!hits || hits->empty()) return;
    // Refs are gathered first, so the loop that switches colliders off doesn't walk the player's
    // own list of hits.
    std::vector<eng::Ref<Transform>> picked;
    for (eng::Collider2D* c : *hits) picked.emplace_back(c->GetTransform());
    for (auto& ref : picked) {
        Transform* coin = ref.Get();
        if (!coin) continue;
        PetjumpCoinPool::SetCollider(coin, false);
        eng::Ref<PetjumpBar> bar = barToCoinsMap.GetKey(ref);
        // The link to the bar goes before the coin is freed; a coin reused elsewhere would
        // otherwise still count in CoinsOnBar for its old bar.
        if (bar) barToCoinsMap.Remove(bar, ref);
        FreeCoin(coin);
    }
    // Sound and vibration come once per call, however many coins were touched together.
    collectedCoins += static_cast<int>(picked.size());
    UpdateBonusLabel();
    if (AudioManager* audio = AudioManager::Instance()) audio->Play("CoinReceive", 0);
    VibrationManager::PlayVibration(VibrationType::Light);
}

void PetjumpGame::UpdateBonusLabel() {
    if (eng::SceneObject* panel = coinsBonusPanel.Get())
        if (eng::Label* label = panel->GetComponentInChildren<eng::Label>(true)) label->SetText(GetCollectedCurrency().ToString(0));
}

Transform* PetjumpGame::CreateNewCoin() {
    if (!coinPref) return nullptr;
    eng::SceneObject* root = coinsPool.Root();
    if (!root) return nullptr;
    eng::SceneObject* coin = eng::Instantiate(*coinPref, root->GetTransform());
    if (!coin) return nullptr;
    coin->SetName("Coin" + std::to_string(++S().coinGenerator));
    coinsPool.Add(coin->GetTransform());
    return coin->GetTransform();
}

// Each collected coin is worth one hundredth of the level's bonus amount, so 30 coins give 0.3 of
// it. Without merge data the result is 0.
GameCurrencyType PetjumpGame::GetCollectedCurrency() const {
    MergeData* data = MergeData::Instance();
    if (!data) return GameCurrencyType(0);
    const GameCurrencyType levelCoins =
        data->CalcBonusCoinsInLevel(UserData::CurrentTier(), data->GetSpawnLevel(GameElementType::Creature));
    return levelCoins * (static_cast<double>(collectedCoins) * 0.01);
}

int PetjumpGame::GetCollectedBonusCoins() const { return IsRoundBonus(round.get()) ? collectedCoins : 0; }
int PetjumpGame::GetTotalBonusCoins() const { return IsRoundBonus(round.get()) ? allocatedCoins : 0; }
