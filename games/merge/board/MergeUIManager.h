#pragma once
// The registry of the board's presentations, on "UIMerge": on creation it finds the level-up
// flow (on "UI" under "UIMerge"), the series-up popup ("SeriesUp", wired at once), the
// current-creature display ("CurrentCreatureDisplay") and the series bar ("SliderSeries"), and
// publishes them; a registry created later replaces them. Main thread.
#include "platform/engine/scene/GameBehaviour.h"
#include "platform/engine/scene/Ref.h"

class CurrentCreatureUI;
class UILevelUpFlow;
class UISeriesProgressBar;
class UISeriesUp;

class MergeUIManager : public eng::GameBehaviour {
public:
    static ::UILevelUpFlow* UILevelUp();
    static ::UISeriesUp* UISeriesUp();
    static ::CurrentCreatureUI* CurrentCreatureUI();
    static ::UISeriesProgressBar* UISeriesProgressBar();

    /// Hides the level-up flow (nothing) and the series-up popup.
    static void CloseAll();

    void OnCreate() override;


private:
    // State of the run (see eng::RunState).
    struct Statics {
        eng::Ref<::UILevelUpFlow> levelUp_;
        eng::Ref<::UISeriesUp> seriesUp_;
        eng::Ref<::CurrentCreatureUI> currentCreature_;
        eng::Ref<::UISeriesProgressBar> progressBar_;
    };
    static Statics& S();
};
