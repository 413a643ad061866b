#pragma once
// GameUtils: the SDK's static utilities, one header per concern (all in namespace
// Quorvin::SDK::Utilities::GameUtils).
#include "sdk/foundation/GameUtilsAnimator.h"
#include "sdk/foundation/GameUtilsAudio.h"
#include "sdk/foundation/GameUtilsBounds.h"
#include "sdk/foundation/GameUtilsCanvasGroup.h"
#include "sdk/foundation/GameUtilsColors.h"
#include "sdk/foundation/GameUtilsDates.h"
#include "sdk/foundation/GameUtilsLabel.h"
#include "sdk/foundation/GameUtilsLifetime.h"
#include "sdk/foundation/GameUtilsLists.h"
#include "sdk/foundation/GameUtilsLookup.h"
#include "sdk/foundation/GameUtilsMaths.h"
#include "sdk/foundation/GameUtilsRandom.h"
#include "sdk/foundation/GameUtilsReset.h"
#include "sdk/foundation/GameUtilsAll.h"
