/*
 * Shows how much of one series the player has unlocked, from the player's creature level and the
 * first and last creature levels of the tier. RefreshByTier finds the widgets on first use, then
 * picks one of three displays: empty for a tier without creatures, a checkmark for a finished one,
 * or a count with a partly filled slider.
 */
#include "games/merge/album/UISeriesProgressBar.h"

#include <algorithm>

#include <fmt/format.h>

#include "platform/engine/core/Log.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/graphics/Label.h"
#include "platform/ui/controls/Slider.h"
#include "progress/content/MergeCreatureInfo.h"
#include "progress/content/MergeData.h"
#include "progress/player/UserData.h"
#include "sdk/foundation/utilities/scene/GameUtilsLookup.h"

namespace GameUtils = Quorvin::SDK::Utilities::GameUtils;

eng::Slider* UISeriesProgressBar::slider() const { return slider_.Get(); }
eng::Label* UISeriesProgressBar::progressTxt() const { return progressTxt_.Get(); }
eng::Image* UISeriesProgressBar::icon() const { return icon_.Get(); }
eng::Image* UISeriesProgressBar::completedCheckmark() const { return completedCheckmark_.Get(); }

void UISeriesProgressBar::Init() {
    if (ready_) return;
    slider_ = GetComponent<eng::Slider>();
    // "Icon" is searched for only below "SeriesIcon", so an object of the same name elsewhere in
    // the bar is not picked up.
    if (eng::SceneObject* seriesIcon = GameUtils::DeepChild(Owner(), "SeriesIcon"))
        if (eng::SceneObject* icon = GameUtils::DeepChild(seriesIcon, "Icon")) icon_ = icon->GetComponent<eng::Image>();
    if (eng::SceneObject* text = GameUtils::DeepChild(Owner(), "SeriesProgress")) progressTxt_ = text->GetComponent<eng::Label>();
    if (eng::SceneObject* check = GameUtils::DeepChild(Owner(), "Checkmark"))
        completedCheckmark_ = check->GetComponent<eng::Image>();
    ready_ = true;
}

void UISeriesProgressBar::RefreshByTier(int tier, bool checkmark) {
    Init();
    MergeData* data = MergeData::Instance();
    auto first = data ? data->GetfirstCreatureInTier(tier) : nullptr;
    auto last = data ? data->GetLastCreatureInTier(tier) : nullptr;
    eng::Slider* slider = slider_.Get();
    eng::Label* text = progressTxt_.Get();
    eng::Image* check = completedCheckmark_.Get();
    // Missing MergeData ends here too, since both pointers are then null; the code below can
    // therefore use data without a test.
    if (!first || !last) {
        eng::Log::Warning(fmt::format("UISeriesProgressBar: tier {0} has no creatures", tier));
        if (slider) slider->SetValueWithoutNotify(0);
        if (text) text->Owner()->SetActive(false);
        if (check) check->Owner()->SetActive(false);
        return;
    }
    // Both ends count: levels 11 to 20 make 10. The last level must not be below the first, as the
    // clamp and the division rely on a positive total.
    const int total = last->level - first->level + 1;
    // For levels 11 to 20, player level 14 gives 4, level 8 gives -2 and is raised to 0, and level
    // 25 gives 15 and is cut to 10.
    const int found = std::clamp(UserData::GetCurrentLevel(GameElementType::Creature) - first->level + 1, 0, total);
    if (eng::Image* icon = icon_.Get())
        if (auto sprite = data->GetSeriesIcon(tier)) icon->SetSprite(sprite);
    // Without the checkmark option a finished series takes the path below and shows "10/10" with a
    // full slider.
    if (checkmark && found == total) {
        if (check) check->Owner()->SetActive(true);
        if (text) text->Owner()->SetActive(false);
        if (slider) slider->SetValueWithoutNotify(0);
        return;
    }
    // Undoes a finished display left by an earlier call, as the same bar can be refreshed for
    // another tier.
    if (check) check->Owner()->SetActive(false);
    if (text) {
        text->Owner()->SetActive(true);
        text->SetText(fmt::format("{0}/{1}", found, total));
    }
    // The casts matter: 4 of 10 gives 0.4, where integer division would give 0.
    if (slider) slider->SetValueWithoutNotify(static_cast<float>(found) / static_cast<float>(total));
}
