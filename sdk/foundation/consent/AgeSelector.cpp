/*
 * Keeps labels and values as parallel lists and shows them as a ring through a small set of reused
 * views. Next and Prev move the selected index without redrawing; Update lets the fractional
 * position catch up with it, and Refresh turns that position into texts, offsets, weights and
 * button states. Start fills the lists and creates the views, so it has to run before the picker
 * is used. The index of the empty entry doubles as the test for a valid choice, so the lists and
 * that index must change together.
 */
#include "sdk/foundation/consent/AgeSelector.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/core/Log.h"
#include "platform/math/FloatMath.h"
#include "sdk/foundation/remoteconfig/FirebaseHelper.h"
#include "sdk/foundation/utilities/scene/GameUtilsLifetime.h"
#include "sdk/foundation/utilities/scene/GameUtilsLookup.h"
#include "sdk/foundation/utilities/data/GameUtilsMaths.h"
#include "sdk/foundation/consent/GateManager.h"
#include "platform/engine/core/RunState.h"

namespace Quorvin::SDK::Components::Common {
namespace GameUtils = Utilities::GameUtils;
namespace {

// "DefaultAgePos" is an age in years; positions past the list put the empty entry at the top.
constexpr int kMaxAgePos = 999;

// The remainder of a negative number is not positive in C++, so count is added before a second
// remainder: with 100 entries, -1 gives 99 and 100 gives 0. The count must be above zero.
int RingIndex(int index, int count) { return ((index % count) + count) % count; }

}  // namespace

void AgeSelector::Start() {
    InitYearData();
    selectedIx = defIx;
    pos = static_cast<float>(defIx);
    // With 3 visible entries there are 5 views, which leaves one beyond each edge to slide in
    // while the position is between two entries.
    itemCount = visibleCount + 2;
    items_.clear();

    eng::RectTransform* parent = scroller.Get();
    eng::SceneObject* source = parent ? GameUtils::DeepChild(parent->Owner(), "Item") : nullptr;
    if (!source) {
        eng::Log::Error("AgeSelector: no template child \"Item\" under the scroller [" + Owner()->Name() + "]");
    } else if (!itemTemplate) {
        eng::Log::Error("AgeSelector: no item template to copy \"Item\" from [" + Owner()->Name() + "]");
    } else {
        for (int i = 0; i < itemCount; ++i) {
            eng::SceneObject* copy = eng::Instantiate(*itemTemplate, parent);
            if (!copy) continue;
            SelectorData data;
            data.rect = dynamic_cast<eng::RectTransform*>(copy->GetTransform());
            data.text = GameUtils::DeepChild<eng::Label>(copy, "Text");
            data.animator = copy->GetComponent<eng::Animator>();
            // Only the first copy with a rect is measured. Its size along the scroll direction
            // becomes the spacing, and its position supplies the coordinate across that direction,
            // which Refresh leaves unchanged.
            if (items_.empty() && data.rect) {
                itemDefPos = data.rect->AnchoredPosition();
                const auto size = data.rect->GetRect();
                itemSize = direction == ScrollDir::Vertical ? size.height : size.width;
            }
            items_.push_back(data);
        }
        GameUtils::SafeDestroy(source);
    }

    if (eng::Button* overlay = agreeOverlayButton.Get()) {
        eng::Ref<AgeSelector> self(this);
        overlay->onClick.Add([self] {
            if (AgeSelector* selector = self.Get()) selector->OnAgreeOverlay();
        });
    }
    animator = GetComponent<eng::Animator>();
    Refresh();
}

void AgeSelector::InitYearData() {
    labels_.clear();
    values_.clear();
    const int top = GateManager::GetYoungestSeniorYear() + GateManager::GetSeniorAge();
    for (int year = top - 1; year >= top - 99; --year) {
        labels_.push_back(std::to_string(year));
        values_.push_back(year);
    }
    // Years fall by one per index, so age n sits at index n - 1. With top at 2024 and the default
    // 18, the list runs from 2023 to 1925, the empty entry goes in front of 2006 and defIx is 17.
    // Age 0 and ages of 100 or more match no year and give index 0.
    const int emptyBefore = top - FirebaseHelper::GetInt("DefaultAgePos", 18, 0, kMaxAgePos);
    auto at = std::find(values_.begin(), values_.end(), emptyBefore);
    defIx = at == values_.end() ? 0 : static_cast<int>(at - values_.begin());
    labels_.insert(labels_.begin() + defIx, defValue);
    // Inserted at the same index in both lists to keep them aligned; the negative value is the
    // mark that GetSelectedValue rejects.
    values_.insert(values_.begin() + defIx, -1);
}

void AgeSelector::InitMonthData() {
    static const char* const kMonths[] = {"Dec", "Nov", "Oct", "Sep", "Aug", "Jul",
                                          "Jun", "May", "Apr", "Mar", "Feb", "Jan"};
    // Using assign discards whatever the lists held, year entries included, so the picker ends up
    // with 13 entries.
    labels_.assign(1, defValue);
    values_.assign(1, -1);
    defIx = 0;
    for (int i = 0; i < 12; ++i) {
        labels_.push_back(kMonths[i]);
        values_.push_back(12 - i);
    }
}

void AgeSelector::Next() { Move(1); }

void AgeSelector::Prev() { Move(-1); }

void AgeSelector::Move(int step) {
    if (eng::Animator* a = animator.Get()) a->SetTrigger("Reset");
    const int n = static_cast<int>(labels_.size());
    // Just the target changes here; the views and the agree button follow at the next redraw from
    // Update. One step past the last of 100 entries gives RingIndex(100, 100) = 0.
    if (n > 0) selectedIx = RingIndex(selectedIx + step, n);
    if (auto& play = PlaySoundAction()) play(kChangeSound);
}

void AgeSelector::OnAgreeOverlay() {
    if (eng::Animator* a = animator.Get()) a->SetTrigger("Highlight");
}

int AgeSelector::GetSelectedValue() const {
    // The lists are empty until one of the Init methods has run, and then even index 0 is out of
    // range.
    if (selectedIx < 0 || selectedIx >= static_cast<int>(values_.size())) {
        eng::Log::Error("Invalid value selected: " + defValue);
        return -1;
    }
    const int value = values_[static_cast<size_t>(selectedIx)];
    if (value < 0) {
        eng::Log::Error("Invalid value selected: " + labels_[static_cast<size_t>(selectedIx)]);
        return -1;
    }
    return value;
}

AgeSelector::ChaseStep AgeSelector::Chase(float pos, int selected, int count, bool isLocated) {
    ChaseStep step{pos, false, isLocated};
    if (count <= 0) return step;
    const float a = static_cast<float>(selected);
    const float n = static_cast<float>(count);
    // Here c is pos or its copy one turn away, whichever is nearer to the selection. At 98 on a
    // ring of 100 with entry 1 selected, c becomes -2, the quarter step takes it to -1.25 and Mod
    // brings it back as 98.75, instead of travelling back over 97 entries.
    float c = pos;
    if (pos > a && std::fabs(pos - n - a) < std::fabs(pos - a))
        c = pos - n;
    else if (pos < a && std::fabs(pos + n - a) < std::fabs(pos - a))
        c = pos + n;
    // A step leaves three quarters of the distance, so the target would be approached but not met;
    // within 0.003 the position snaps to it instead. A move by one entry takes about 21 such
    // steps.
    if (std::fabs(std::fmod(a - c, n)) > 0.003f) {
        step.isLocated = false;
        c = c + (a - c) * 0.25f;
        step.pos = GameUtils::Mod(c, n);
        step.refresh = true;
    } else if (isLocated) {
        step.pos = GameUtils::Mod(c, n);
    } else {
        // The snapping frame asks for one last redraw and sets the flag, after which frames at
        // rest skip Refresh.
        step.isLocated = true;
        step.pos = GameUtils::Mod(a, n);
        step.refresh = true;
    }
    return step;
}

void AgeSelector::Update() {
    const ChaseStep step = Chase(pos, selectedIx, static_cast<int>(labels_.size()), isLocated);
    pos = step.pos;
    isLocated = step.isLocated;
    if (step.refresh) Refresh();
}

void AgeSelector::Refresh() {
    const int n = static_cast<int>(labels_.size());
    if (n > 0) {
        const int r = static_cast<int>(eng::FloatMath::Round(pos));
        const int shown = std::max(visibleCount, 1);
        // Half the visible span in entries; one visible entry still fades over half an entry.
        const float halfSpan = static_cast<float>(std::max(visibleCount - 1, 1)) * 0.5f;
        for (int i = 0; i < static_cast<int>(items_.size()); ++i) {
            // The middle view takes the entry nearest to pos: with 5 views and pos 17.4, r is 17,
            // the views cover entries 15 to 19 and the middle one has d = -0.4. The label lookup
            // wraps c, while the offset uses it unwrapped so the views stay in one row across the
            // ring's seam.
            const int c = r + i - itemCount / 2;
            const float d = static_cast<float>(c) - pos;
            const float x = std::min(std::fabs(d) / halfSpan, 1.0f) * 1.2f;
            const float f = GameUtils::EasePower(x, 2.2f);
            const SelectorData& item = items_[static_cast<size_t>(i)];
            if (eng::Label* label = item.text.Get()) label->SetText(labels_[static_cast<size_t>(RingIndex(c, n))]);
            if (eng::RectTransform* rect = item.rect.Get()) {
                eng::Vector2 at = itemDefPos;
                // Three item sizes are shared out among the visible entries: with 3 visible,
                // neighbours are one itemSize apart, with 5 visible 0.6 of it.
                const float offset = d * itemSize * 3.0f / static_cast<float>(shown);
                if (direction == ScrollDir::Vertical)
                    at.y = offset;
                else
                    at.x = offset;
                rect->SetAnchoredPosition(at);
            }
            if (eng::Animator* a = item.animator.Get(); a && a->LayerCount() > 1) a->SetLayerWeight(1, 1.0f - f);
        }
    }
    // This part stands outside the entry check, so the buttons are set even when there is nothing
    // to draw.
    bool valid = selectedIx != defIx;
    if (AgeSelector* extra = extraSelector.Get()) valid = valid && extra->selectedIx != extra->defIx;
    if (eng::Button* agree = agreeButton.Get()) agree->SetInteractable(valid);
    if (eng::Button* overlay = agreeOverlayButton.Get()) overlay->Owner()->SetActive(!valid);
    if (eng::Animator* a = animator.Get()) a->SetBool("Disabled", !valid);
}

struct AgeSelectorSound {
    std::function<void(const std::string&)> action;
};
std::function<void(const std::string&)>& AgeSelector::PlaySoundAction() {
    return eng::RunState<AgeSelectorSound>().action;
}


}  // namespace Quorvin::SDK::Components::Common

