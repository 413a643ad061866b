#pragma once
// The mini-game try-again popup of the common UI: a quit popup that answers another advert flow.
#include "games/petjump/popups/GameQuitPopup.h"

class GameTryAgainPopup : public GameQuitPopup {
public:
    Quorvin::SDK::Ads::Enums::AdFlow keepPlayFlow() const override { return Quorvin::SDK::Ads::Enums::AdFlow::FailGame; }
};
