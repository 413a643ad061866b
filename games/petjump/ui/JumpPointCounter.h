#pragma once
// The jump-point counter label of the header and of the regular end panel.
#include "platform/engine/scene/GameBehaviour.h"
#include "platform/engine/scene/Ref.h"

namespace eng {
class Label;
}

class JumpPointCounter : public eng::GameBehaviour {
public:
    /// Finds the label "RunCountText" (once).
    void Init();
    /// Shows the points as a decimal number.
    void SetPoints(int points);
    /// Shows UserData::JumpPoints.
    void RefreshPoints();
    /// Whether its object is active in the hierarchy; the setter activates it.
    bool IsActve() const;
    void SetIsActve(bool value);

    void OnCreate() override { Init(); }

private:
    eng::Ref<eng::Label> RunCountText;
};
