#pragma once
// The base of the managers that carry data set on their object in the editor (audio, music,
// merge content). It adds nothing of its own.
#include "platform/engine/scene/GameBehaviour.h"

class DataPrefab : public eng::GameBehaviour {};
