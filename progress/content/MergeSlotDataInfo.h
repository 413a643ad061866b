#pragma once
// The board's slot layout of a series: the template "Slots/" + id.
#include "progress/content/LoadableElement.h"

class MergeSlotDataInfo : public LoadableElement {
public:
    std::string id;

    std::string ID() const override { return id; }
    std::string PrefabPath() const override { return "Slots"; }
};
