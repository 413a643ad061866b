#pragma once
// The mini-game try-again popup of the common UI: a quit popup that answers another advert flow.
#include "games/petjump/GameQuitPopup.h"

class GameTryAgainPopup : public GameQuitPopup {};
