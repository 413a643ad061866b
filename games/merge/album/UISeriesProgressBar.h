#pragma once
// The series progress bar ("SliderSeries" on the board, one per series in the album): a slider
// on its own object, the series icon ("Icon" under "SeriesIcon"), the text "found/total"
// ("SeriesProgress") and an optional check mark ("Checkmark"). Main thread.
#include "platform/engine/scene/GameBehaviour.h"
#include "platform/engine/scene/Ref.h"

namespace eng {
class Image;
class Label;
class Slider;
}  // namespace eng

class UISeriesProgressBar : public eng::GameBehaviour {
public:
    /// Once: the slider, the icon, the text and the check mark.
    void Init();
    /// The player's creatures found in the tier over its size; with checkmark and the tier
    /// complete, the check mark instead (text hidden, slider 0). A tier without creatures shows
    /// nothing and a slider of 0.
    void RefreshByTier(int tier, bool checkmark);

    eng::Slider* slider() const;
    eng::Label* progressTxt() const;
    eng::Image* icon() const;
    eng::Image* completedCheckmark() const;

    void OnCreate() override { Init(); }

private:
    bool ready_ = false;
    eng::Ref<eng::Slider> slider_;
    eng::Ref<eng::Image> icon_;
    eng::Ref<eng::Label> progressTxt_;
    eng::Ref<eng::Image> completedCheckmark_;
};
