#pragma once
// The pet-jump game's layout of a series: the template "GamePlaySlots/" + id.
#include "progress/content/LoadableElement.h"

class GamePlaySlotDataInfo : public LoadableElement {
public:
    std::string id;

    std::string ID() const override { return id; }
    std::string PrefabPath() const override { return "GamePlaySlots"; }
};
