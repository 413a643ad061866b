#pragma once
// The view of an egg: its own animator on "box0001" (trigger "Open", bool "ShowStats") and the
// creature and series titles read from the content.
#include "games/common/PlayGameElement.h"

namespace eng {
class Label;
}

class IncubatorElement : public PlayGameElement {
public:
    /// Once: the base wiring, the "box0001" animator and the labels inside "SeriesTitle" and
    /// "CreatureName", then the titles of the creature of the egg's level.
    void Init() override;
    /// Sets the animator bool "ShowStats".
    void SetStats(bool statsActive);
    /// Fires the trigger "Open".
    void OpenBox();

    eng::Label* SeriesTitle() const;
    eng::Label* CreatureTitle() const;

private:
    bool ready_ = false;
    eng::Ref<eng::Animator> anim_;
    eng::Ref<eng::Label> seriesTitle_;
    eng::Ref<eng::Label> creatureTitle_;
};
