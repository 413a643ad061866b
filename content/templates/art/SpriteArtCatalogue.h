#pragma once
// The generated 2D art of the interface and the pet-jump world, baked from primitive meshes in the
// creatures' palette (SpriteBaker) and registered by sprite name (eng::SpriteArt): every image or
// sprite renderer showing a sprite of one of these names draws its art.
#include <string>

namespace content {

inline constexpr const char* kCoinSprite = "Coin";
inline constexpr const char* kGemSprite = "Gem";
/// The pointing hand, its fingertip at (0.3, 1) of the sprite; "finger-down" presses.
inline constexpr const char* kHandSprite = "finger-normal";
inline constexpr const char* kHandDownSprite = "finger-down";
/// Where the drag sample's fingertip touches: a ring.
inline constexpr const char* kTouchSprite = "finger-touch";
inline constexpr const char* kMoneyBoxIconSprite = "MoneyBoxIcon";
inline constexpr const char* kEggIconSprite = "EggIcon";
/// The hand's size in pixels and its fingertip as a share of it (the image's pivot).
inline constexpr float kHandWidth = 72, kHandHeight = 96, kHandTipX = 0.3f, kHandTipY = 1.0f;

/// Registers the art of the icons, the hand, the flight's upgrades and the pet-jump world once.
void RegisterSpriteArt();
/// Registers the picture of a cross-promotion creative: its app's name over a scene of the
/// creative's subject (the last word of its name: castle, dragon, road, garden; banners and
/// icons by their kind), for a sprite of that aspect (width / height).
void RegisterCreativeArt(const std::string& spriteName, const std::string& app, const std::string& kind,
                         float aspect);

// Bakers of the catalogue (one file each).
void RegisterIconArt();
void RegisterPetjumpArt();

}  // namespace content
