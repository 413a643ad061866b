// MergeManager: the idle stamp, time promotion, the merge count between flights, the scene
// buttons, the dormant nudge and bonus counter, the coin counter's screen point and the arena
// position under a screen point.
#include "games/merge/elements/CreatureBoneNodge.h"
#include "games/merge/elements/ITimePromotable.h"
#include "games/merge/elements/MergableElement.h"
#include "games/merge/board/MergeManager.h"
#include "games/merge/board/MergeSlot.h"
#include "platform/anim/Animator.h"
#include "platform/engine/time/DateTime.h"
#include "platform/engine/random/Random.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/scene/Transform.h"
#include "platform/render/camera/Camera.h"
#include "platform/ui/controls/Button.h"
#include "progress/player/UserData.h"
#include "sdk/foundation/utilities/scene/GameUtilsLookup.h"
#include "shell/ui/InAppMessage.h"

// Pause, loss of focus and quit each write this stamp, so the latest of them wins. It is taken in
// UTC, which keeps time zone changes out of it.
void MergeManager::UpdateIdleTime() { UserData::SetLastTimeGoIdle(eng::DateTime::UtcNow()); }

void MergeManager::OnApplicationPause(bool paused) {
    if (paused) UpdateIdleTime();
}

void MergeManager::OnApplicationFocus(bool focused) {
    if (!focused) UpdateIdleTime();
}

void MergeManager::OnApplicationQuit() { UpdateIdleTime(); }

void MergeManager::PromoteTime(float minutes) {
    for (ITimePromotable* promotable : Owner()->GetComponentsInChildren<ITimePromotable>(false))
        promotable->PromoteTime(minutes);
}

int MergeManager::MergesBetweenFlights() { return S().mergesBetweenFlights_; }

void MergeManager::ResetMergesCount() { S().mergesBetweenFlights_ = 0; }

// Can be called repeatedly: each call works out the buttons afresh from the stored progress.
// MakeTutorial does so at the start of each step.
void MergeManager::SetSceneButtons() {
    const bool onboarded = UserData::OnBoardingDone();
    // The comparison relies on the order of the TutorialState values: states declared after
    // TUTORIAL_BUY show the play button.
    if (eng::Button* play = playButton_.Get())
        play->Owner()->SetActive(UserData::tutorialState() > UserData::TutorialState::TUTORIAL_BUY);
    if (eng::SceneObject* rv = earnRvCoinsButton_.Get()) rv->SetActive(onboarded && initialized_ && isShowRvCoinsButton_);
    if (eng::Animator* del = deleteCreatureButton_.Get()) del->Owner()->SetActive(onboarded);
    if (eng::Animator* header = header_.Get()) header->SetBool("IsTutorial", !onboarded);
}

bool MergeManager::IsCounterForBonus(int counter, int bonusIncrement) {
    // The divisor is bonusIncrement + 1: a negative increment has no multiples to match.
    if (bonusIncrement < 0) return false;
    // True at each (bonusIncrement + 1)th count, with the counter starting from 0. For an
    // increment of 4, counters 4 and 9 match, since 5 and 10 divide by 5; for an increment of 0
    // each counter matches. The sums are done in long long so that adding 1 to the largest int
    // does not overflow.
    return (static_cast<long long>(counter) + 1) % (static_cast<long long>(bonusIncrement) + 1) == 0;
}

// Handles one queued slot per call. The entry is taken off before the slot is checked, so a slot
// that is gone or empty uses up its turn and does not block the queue.
void MergeManager::CreatureNodgeEffect() {
    if (slotsToNodge.empty()) return;
    MergeSlot* slot = slotsToNodge.front().Get();
    slotsToNodge.erase(slotsToNodge.begin());
    MergableElement* tenant = slot ? slot->tenant() : nullptr;
    if (!tenant) return;
    if (auto* nodge = tenant->Owner()->GetComponent<CreatureBoneNodge>()) {
        // The sideways parts get separate random factors, so the direction varies as well as the
        // strength; the vertical part stays as set.
        const float r1 = eng::Random::Range(0.4f, 1.2f);
        const float r2 = eng::Random::Range(0.4f, 1.2f);
        nodge->MakeNodge(eng::Vector3(nodgeVector.x * r1, nodgeVector.y, nodgeVector.z * r2));
    }
}

void MergeManager::RespinFail() { InAppMessage::Show("Ad Not Available. Check your internet connection."); }

// The icon is searched for inside CoinsPanel, so a CoinIcon elsewhere under the board is not
// picked up. Without the icon the result is a default vector, and without the camera it is the
// icon's world position, unconverted.
eng::Vector3 MergeManager::CoinIconScreenPoint() const {
    eng::Transform* icon = nullptr;
    namespace GameUtils = Quorvin::SDK::Utilities::GameUtils;
    if (eng::Transform* panel = GameUtils::DeepChild(GetTransform(), "CoinsPanel")) icon = GameUtils::DeepChild(panel, "CoinIcon");
    if (!icon) return {};
    eng::Camera* cam = uiMergeCam_.Get();
    return cam ? cam->WorldToScreenPoint(icon->Position()) : icon->Position();
}

eng::Vector3 MergeManager::ArenaPosition(float x, float y, float zDiff) const {
    eng::Camera* cam = mainCam_.Get();
    eng::SceneObject* arena = arena_.Get();
    if (!cam || !arena) return eng::Vector3(x, y, zDiff);
    // ScreenToWorldPoint needs a depth as well as a screen point. The arena's own depth from the
    // camera supplies it, and zDiff moves the result nearer or farther.
    float depth = cam->WorldToScreenPoint(arena->GetTransform()->Position()).z + zDiff;
    return cam->ScreenToWorldPoint(eng::Vector3(x, y, depth));
}
