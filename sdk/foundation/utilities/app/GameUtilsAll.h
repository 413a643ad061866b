#pragma once
// GameUtils: text, hashing, files and timing; screen, canvas, images, device and editor keys.
#include "sdk/foundation/utilities/scene/GameUtilsCanvas.h"
#include "sdk/foundation/utilities/app/GameUtilsDevice.h"
#include "sdk/foundation/utilities/app/GameUtilsEditorKeys.h"
#include "sdk/foundation/utilities/data/GameUtilsFiles.h"
#include "sdk/foundation/utilities/data/GameUtilsHash.h"
#include "sdk/foundation/utilities/scene/GameUtilsRendering.h"
#include "sdk/foundation/utilities/scene/GameUtilsScreen.h"
#include "sdk/foundation/utilities/data/GameUtilsText.h"
#include "sdk/foundation/utilities/app/GameUtilsTiming.h"
