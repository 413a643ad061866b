/*
 * Holds named colour constants; inline constexpr lets any number of files include them without
 * duplicate definitions.
 */
#pragma once
// Colours the generated art shares (the 3D elements and the baked sprites).
#include "platform/math/Color.h"

namespace content::palette {

inline constexpr eng::Color kGold{1.0f, 0.80f, 0.18f};
inline constexpr eng::Color kGoldDeep{0.93f, 0.62f, 0.10f};
inline constexpr eng::Color kGoldLight{1.0f, 0.94f, 0.58f};
inline constexpr eng::Color kGem{0.35f, 0.78f, 1.0f};
inline constexpr eng::Color kPink{0.98f, 0.55f, 0.65f};
inline constexpr eng::Color kOrange{1.0f, 0.55f, 0.15f};
// Not the same colour as content::kInk in UiBuilder.h; a file that includes both has to say which
// one it means, as CreatureArt.cpp does with a using declaration.
inline constexpr eng::Color kInk{0.10f, 0.09f, 0.14f};
inline constexpr eng::Color kWood{0.55f, 0.36f, 0.2f};
inline constexpr eng::Color kSkin{0.98f, 0.80f, 0.66f};
inline constexpr eng::Color kLeaf{0.42f, 0.72f, 0.30f};
inline constexpr eng::Color kStone{0.62f, 0.64f, 0.70f};
inline constexpr eng::Color kRed{0.88f, 0.25f, 0.25f};
inline constexpr eng::Color kWhite{0.98f, 0.98f, 0.96f};
inline constexpr eng::Color kShine{1.0f, 1.0f, 1.0f, 0.75f};

}  // namespace content::palette
