#pragma once
// GameUtils: the SDK's static utilities, one header per concern (all in namespace
// Quorvin::SDK::Utilities::GameUtils).
#include "sdk/foundation/utilities/GameUtilsAnimator.h"
#include "sdk/foundation/utilities/GameUtilsAudio.h"
#include "sdk/foundation/utilities/GameUtilsBounds.h"
#include "sdk/foundation/utilities/GameUtilsCanvasGroup.h"
#include "sdk/foundation/utilities/GameUtilsColors.h"
#include "sdk/foundation/utilities/GameUtilsDates.h"
#include "sdk/foundation/utilities/GameUtilsLabel.h"
#include "sdk/foundation/utilities/GameUtilsLifetime.h"
#include "sdk/foundation/utilities/GameUtilsLists.h"
#include "sdk/foundation/utilities/GameUtilsLookup.h"
#include "sdk/foundation/utilities/GameUtilsMaths.h"
#include "sdk/foundation/utilities/GameUtilsRandom.h"
#include "sdk/foundation/utilities/GameUtilsReset.h"
#include "sdk/foundation/utilities/GameUtilsAll.h"
