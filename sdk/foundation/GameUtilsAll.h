#pragma once
// GameUtils: text, hashing, files and timing; screen, canvas, images, device and editor keys.
#include "sdk/foundation/GameUtilsCanvas.h"
#include "sdk/foundation/GameUtilsDevice.h"
#include "sdk/foundation/GameUtilsEditorKeys.h"
#include "sdk/foundation/GameUtilsFiles.h"
#include "sdk/foundation/GameUtilsHash.h"
#include "sdk/foundation/GameUtilsRendering.h"
#include "sdk/foundation/GameUtilsScreen.h"
#include "sdk/foundation/GameUtilsText.h"
#include "sdk/foundation/GameUtilsTiming.h"
