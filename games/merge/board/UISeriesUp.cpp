/*
 * Celebrates a newly reached series and pays its coin reward. The popup moves from OFF to SHOW to
 * CLOSING and back to OFF: Show fills it in, a claim or the time limit starts the closing, and the
 * clip event "Hide" ends it. Init must come before use and may be called repeatedly, since the
 * registry, OnCreate and Show all call it. The camera is switched on and off together with the
 * popup.
 */
#include "games/merge/board/UISeriesUp.h"

#include "games/common/FlyCoinsEngine.h"
#include "platform/anim/Animator.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/time/Time.h"
#include "platform/engine/scene/Transform.h"
#include "platform/render/camera/Camera.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/layout/HorizontalLayoutGroup.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/graphics/Label.h"
#include "progress/content/MergeCreatureInfo.h"
#include "progress/content/MergeData.h"
#include "progress/player/UserData.h"
#include "sdk/foundation/remoteconfig/FirebaseHelper.h"
#include "sdk/foundation/utilities/scene/GameUtilsLookup.h"
#include "shell/startup/AppManager.h"

namespace GameUtils = Quorvin::SDK::Utilities::GameUtils;

namespace {

// The component may sit on the named object or anywhere below it.
template <class T> T* Under(eng::SceneObject* root, const char* name) {
    eng::SceneObject* holder = root ? GameUtils::DeepChild(root, name) : nullptr;
    return holder ? holder->GetComponentInChildren<T>(true) : nullptr;
}

void SetPrice(eng::Button* button, const std::string& text) {
    if (!button) return;
    if (eng::Label* price = Under<eng::Label>(button->Owner(), "Price")) price->SetText(text);
}

}  // namespace

eng::Button* UISeriesUp::btnClaim() const { return btnClaim_.Get(); }
eng::Button* UISeriesUp::btnExtraClaim() const { return btnExtraClaim_.Get(); }

void UISeriesUp::OnCreate() {
    Init();
    // The closing clip ends the popup through this event; SetState itself goes no further than
    // firing "Close".
    RegisterAnimationEvent("Hide", [this](const eng::AnimationEvent&) { Hide(); });
}

void UISeriesUp::Init() {
    if (ready_) return;
    state_ = State::OFF;
    eng::SceneObject* root = Owner();
    anim_ = GetComponent<eng::Animator>();
    background_ = Under<eng::Image>(root, "BGPlaceholder");
    title_ = Under<eng::Label>(root, "SeriesName");
    icon_ = Under<eng::Image>(root, "SeriesIcon");
    // The camera is not part of the popup's own tree, so the search starts two levels up. It stays
    // off until SHOW.
    eng::Transform* parent = GetTransform()->Parent();
    eng::Transform* grandparent = parent ? parent->Parent() : nullptr;
    if (eng::SceneObject* cam = grandparent ? GameUtils::DeepChild(grandparent->Owner(), "SeriesUpsCam") : nullptr) {
        cam_ = cam->GetComponent<eng::Camera>();
        cam->SetActive(false);
    }
    rowsCreatures_.clear();
    int row = 0;
    for (eng::HorizontalLayoutGroup* group : root->GetComponentsInChildren<eng::HorizontalLayoutGroup>(true)) {
        // With position 0, rfind tests only the start of the name. Groups that fail the test do
        // not use up a row number, so row 0 is the first matching grid.
        if (group->Owner()->Name().rfind("ZidarovGrid", 0) != 0) continue;
        auto& cells = rowsCreatures_[row++];
        eng::Transform* t = group->GetTransform();
        for (int i = 0; i < t->ChildCount(); ++i) cells.emplace_back(t->GetChild(i)->Owner());
    }
    if (eng::SceneObject* b = GameUtils::DeepChild(root, "ButtonClaimSumDynamic")) btnClaim_ = b->GetComponent<eng::Button>();
    if (eng::SceneObject* b = GameUtils::DeepChild(root, "ButtonClaimSumRVDynamic"))
        btnExtraClaim_ = b->GetComponent<eng::Button>();
    ready_ = true;
}

void UISeriesUp::Show(int series, const eng::Vector3& coinsDestination, std::function<void()> onFinish) {
    Init();
    // A call while the popup is shown or closing is ignored, and its onFinish is neither kept nor
    // run.
    if (state_ != State::OFF) return;
    MergeData* data = MergeData::Instance();
    if (eng::Label* title = title_.Get()) title->SetText(data ? data->GetSeriesTitle(series) : std::string());
    // A series without an icon leaves the previous sprite in place.
    if (eng::Image* icon = icon_.Get())
        if (auto sprite = data ? data->GetSeriesIcon(series) : nullptr) icon->SetSprite(sprite);
    LoadCreaturesInGrid(series);
    coinsClaim_ = data ? data->CalcNewSeriesCoinsReward(series, data->GetSpawnLevel(GameElementType::Creature))
                       : GameCurrencyType();
    SetPrice(btnClaim_.Get(), coinsClaim_.ToString());
    // The tripled claim is offered only when the remote value is above 0; with the default of 0
    // its button is hidden.
    const bool triple = Quorvin::SDK::FirebaseHelper::GetInt(kTripleRewardKey, 0) > 0;
    if (eng::Button* rv = btnExtraClaim_.Get()) {
        rv->Owner()->SetActive(triple);
        // Triples the displayed number and keeps its letters: a displayed 2.5 becomes 7.5 with the
        // same letters.
        if (triple)
            SetPrice(rv, GameCurrencyType(coinsClaim_.displayNumber() * 3, coinsClaim_.displayLetters()).ToString());
    }
    onFinish_ = std::move(onFinish);
    coinsAnimDestination_ = coinsDestination;
    claimed_ = false;
    SetState(State::SHOW);
}

// Spreads the dark pictures of the series over the rows, with the level running on from one row to
// the next. Levels 10 to 16 make a total of 16 - 10 + 1 = 7, so row 0 shows 7 / 2 = 3 cells and
// the other row (7 + 1) / 2 = 4.
void UISeriesUp::LoadCreaturesInGrid(int series) {
    MergeData* data = MergeData::Instance();
    auto first = data ? data->GetfirstCreatureInTier(series) : nullptr;
    auto last = data ? data->GetLastCreatureInTier(series) : nullptr;
    const int total = first && last ? last->level - first->level + 1 : 0;
    // Also covers missing data or a missing first or last creature, where total is 0. Past this
    // point data is known to be set. The cells keep their earlier look.
    if (total <= 1) {
        AppManager::LogException("Could not load creatures into New Series");
        return;
    }
    int level = first->level;
    for (auto& [row, cells] : rowsCreatures_) {
        const int count = row == 0 ? total / 2 : (total + 1) / 2;
        for (size_t i = 0; i < cells.size(); ++i) {
            eng::SceneObject* cell = cells[i].Get();
            if (!cell) continue;
            // Cells beyond the row's count are switched off, which also clears leftovers of a
            // longer series shown before.
            const bool active = static_cast<int>(i) < count;
            cell->SetActive(active);
            if (!active) continue;
            auto sprite = data->GetDarkSprite(level);
            if (!sprite) {
                eng::Log::Error("Missing dark silloute");
                continue;
            }
            eng::SceneObject* holder = GameUtils::DeepChild(cell, "ZibbyImage");
            if (eng::Image* image = holder ? holder->GetComponent<eng::Image>() : nullptr) image->SetSprite(sprite);
            ++level;
        }
    }
}

void UISeriesUp::SetState(State state) {
    state_ = state;
    // Restarted on each change, so the limit checked in Update counts from the moment the popup
    // was shown.
    timer_ = 0;
    switch (state) {
        case State::OFF:
            if (eng::Camera* cam = cam_.Get()) cam->Owner()->SetActive(false);
            Owner()->SetActive(false);
            break;
        case State::SHOW:
            if (eng::Camera* cam = cam_.Get()) cam->Owner()->SetActive(true);
            Owner()->SetActive(true);
            break;
        // The completion runs as the closing starts, before the closing clip has played.
        case State::CLOSING: {
            // The board's completion runs once per show, however often CLOSING is entered.
            if (auto finish = std::move(onFinish_)) {
                onFinish_ = nullptr;
                finish();
            }
            if (eng::Animator* anim = anim_.Get()) anim->SetTrigger("Close");
            break;
        }
    }
}

void UISeriesUp::Claim(eng::Button* button) {
    if (state_ != State::SHOW || claimed_ || !button) return;
    // The button is told apart by its name: "ButtonClaimSumRVDynamic" contains "RV" and claims
    // three times the coins, "ButtonClaimSumDynamic" claims them once.
    const bool rv = button->Owner()->Name().find("RV") != std::string::npos;
    const GameCurrencyType amount = rv ? coinsClaim_ * 3.0 : coinsClaim_;
    // With nothing to pay there is no flight to wait for, so the popup closes at once.
    if (amount.Val() <= 0) {
        SetState(State::CLOSING);
        return;
    }
    FlyCoinsEngine* coins = FlyCoinsEngine::Instance();
    if (!coins) {
        SetState(State::CLOSING);
        return;
    }
    // Set before the flight starts, because the state stays SHOW until the flight reports back and
    // a second press would otherwise claim again.
    claimed_ = true;
    eng::Camera* cam = cam_.Get() ? cam_.Get() : eng::Camera::Main();
    // The popup's own camera is preferred, then the main one; with neither, the coins start at
    // their destination.
    const eng::Vector3 from = cam ? cam->WorldToScreenPoint(button->GetTransform()->Position()) : coinsAnimDestination_;
    // The popup may be gone or already closing by time limit when the result arrives, so both are
    // checked. The coin grant captures its own copy of the amount and does not depend on the
    // popup.
    eng::Ref<UISeriesUp> me(this);
    coins->FlyObject(
        FlyCoinsEngine::ObjectType::Coins, from, coinsAnimDestination_,
        rv ? FlyCoinsEngine::AdFlow::SeriesUpExtra : FlyCoinsEngine::AdFlow::SeriesUp, amount,
        [me](bool success) {
            UISeriesUp* popup = me.Get();
            if (!popup) return;
            // Without an advert the popup stays open and either button can be pressed again.
            if (!success) popup->claimed_ = false;
            else if (popup->state_ == State::SHOW) popup->SetState(State::CLOSING);
        },
        [amount] { UserData::AddCoins(amount, "other", true); }, !rv, false);
}

// Works from any state and does not run the completion; only CLOSING does that.
void UISeriesUp::Hide() { SetState(State::OFF); }

void UISeriesUp::Update() {
    timer_ += eng::Time::DeltaTime();
    // Without timeLimit the popup waits for a claim, however long that takes.
    if (state_ == State::SHOW && timeLimit && timer_ > levelUpDuration) SetState(State::CLOSING);
}
