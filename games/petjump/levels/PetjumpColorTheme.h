#pragma once
// The three colours of a pet-jump background gradient.
#include "platform/math/Color.h"

struct PetjumpColorTheme {
    eng::Color bgTopColor;
    eng::Color bgMidColor;
    eng::Color bgBottomColor;
};
