#pragma once
// The two colours of a slot's level badge.
#include "platform/math/Color.h"

struct SlotColors {
    eng::Color colorInner = eng::Color::White();
    eng::Color colorOuter = eng::Color::White();
};
