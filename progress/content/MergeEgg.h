#pragma once
// The egg record of a creature ("Incubators/" + id). It carries no numbering of its own:
// MergeData::GetEgg copies its creature's tier and level into it on every lookup.
#include "progress/content/GameElementInfo.h"

class MergeEgg : public GameElementInfo {
public:
    std::string PrefabPath() const override { return "Incubators/" + id; }
    GameElementType TypeName() const override { return GameElementType::Egg; }
    /// level >= MergeData's LastCreatureIndex; false without a MergeData instance.
    bool IsLastInData() const override;
};
