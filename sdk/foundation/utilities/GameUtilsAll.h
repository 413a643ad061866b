#pragma once
// GameUtils: text, hashing, files and timing; screen, canvas, images, device and editor keys.
#include "sdk/foundation/utilities/GameUtilsCanvas.h"
#include "sdk/foundation/utilities/GameUtilsDevice.h"
#include "sdk/foundation/utilities/GameUtilsEditorKeys.h"
#include "sdk/foundation/utilities/GameUtilsFiles.h"
#include "sdk/foundation/utilities/GameUtilsHash.h"
#include "sdk/foundation/utilities/GameUtilsRendering.h"
#include "sdk/foundation/utilities/GameUtilsScreen.h"
#include "sdk/foundation/utilities/GameUtilsText.h"
#include "sdk/foundation/utilities/GameUtilsTiming.h"
