#pragma once
// The money box of a series ("MoneyBoxes/" + id); never the last in the data.
#include "progress/content/GameElementInfo.h"

class MergeMoneyBox : public GameElementInfo {
public:
    std::string PrefabPath() const override { return "MoneyBoxes/" + id; }
    GameElementType TypeName() const override { return GameElementType::MoneyBox; }
    bool IsLastInData() const override { return false; }
};
