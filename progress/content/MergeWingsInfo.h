#pragma once
// The record of one pair of wings ("Wings/" + id); its level is its position in the wings play order.
#include "progress/content/GameElementInfo.h"

class MergeWingsInfo : public GameElementInfo {
public:
    std::string PrefabPath() const override { return "Wings/" + id; }
    GameElementType TypeName() const override { return GameElementType::Wings; }
    /// level >= MergeData's GetLastIndex(Wings); false without a MergeData instance.
    bool IsLastInData() const override;
};
