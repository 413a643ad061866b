#pragma once
// GameUtils: the SDK's static utilities, one header per concern (all in namespace
// Quorvin::SDK::Utilities::GameUtils).
#include "sdk/foundation/utilities/scene/GameUtilsAnimator.h"
#include "sdk/foundation/utilities/scene/GameUtilsAudio.h"
#include "sdk/foundation/utilities/scene/GameUtilsBounds.h"
#include "sdk/foundation/utilities/scene/GameUtilsCanvasGroup.h"
#include "sdk/foundation/utilities/data/GameUtilsColors.h"
#include "sdk/foundation/utilities/data/GameUtilsDates.h"
#include "sdk/foundation/utilities/scene/GameUtilsLabel.h"
#include "sdk/foundation/utilities/scene/GameUtilsLifetime.h"
#include "sdk/foundation/utilities/data/GameUtilsLists.h"
#include "sdk/foundation/utilities/scene/GameUtilsLookup.h"
#include "sdk/foundation/utilities/data/GameUtilsMaths.h"
#include "sdk/foundation/utilities/data/GameUtilsRandom.h"
#include "sdk/foundation/utilities/app/GameUtilsReset.h"
#include "sdk/foundation/utilities/app/GameUtilsAll.h"
