#pragma once
// The promote offer of the board ("PromoteRV" under "UIMerge"): for a rewarded advert
// (PromoteTime), every running egg and money-box countdown on the board moves forward by a number
// of minutes. The board shows and hides it as countdowns start and end; the animator's bool "Show"
// is its shown state, "timeTxt" shows the minutes. The offer stays shown after a promotion until
// the board hides it. Main thread.
#include "platform/engine/scene/GameBehaviour.h"
#include "platform/engine/scene/Ref.h"

namespace eng {
class Animator;
class Label;
}

class UIPromoteRV : public eng::GameBehaviour {
public:
    static constexpr const char* kAdNotAvailableMessage = "Ad Not Available. Check your internet connection.";

    /// The offer, or null.
    static UIPromoteRV* Instance();
    /// False, changing nothing, when already shown or no PromoteTime advert is available.
    /// Otherwise keeps the minutes, shows them followed by "m", switches the offer on; true.
    bool Show(int minutes);
    /// "Show" false when it is true.
    void Hide();
    /// The animator's bool "Show".
    bool IsShow() const;
    /// The offer's button: the advert, then the board's countdowns move by the minutes; an error
    /// or no advert: FailFallBack (with the toast when none was available); a skip: nothing.
    void MakePromote();
    /// Logs "could not show Ad".
    void FailFallBack();

    int minutesToPromote() const { return minutesToPromote_; }

    void OnCreate() override;


private:
    void Init();

    // State of the run (see eng::RunState).
    struct Statics {
        eng::Ref<UIPromoteRV> instance_;
    };
    static Statics& S();
    bool ready_ = false;
    eng::Ref<eng::Animator> animator_;
    eng::Ref<eng::Label> timeTxt_;
    int minutesToPromote_ = 0;
};
