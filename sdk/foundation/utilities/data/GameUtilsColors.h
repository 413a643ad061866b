#pragma once
// GameUtils, colour helpers: hexadecimal text, hue-saturation-value and lightness.
#include <array>
#include <string>

#include "platform/math/Color.h"
#include "platform/math/Vector4.h"

namespace Quorvin::SDK::Utilities::GameUtils {

/// The colour of "#RRGGBB", "RRGGBB" (opaque) or "RRGGBBAA"; other lengths are read as one
/// 32-bit number (so "FFF" is 0x00000FFF). Non-hex text raises FormatException, a value beyond
/// 32 bits OverflowException.
eng::Color HexToColor(const std::string& color);
/// The colour's hue in [0, 1).
float GetColorHue(const eng::Color& color);
/// Hue, saturation and value.
std::array<float, 3> GetColorHSV(const eng::Color& color);
/// Hue, saturation and value as x, y, z; w is 0.
eng::Vector4 GetVector3ColorHSV(const eng::Color& color);
/// Hue, saturation and lightness of the hue-saturation-lightness model.
void RGBToHSL(const eng::Color& color, float& h, float& s, float& l);

}  // namespace Quorvin::SDK::Utilities::GameUtils
