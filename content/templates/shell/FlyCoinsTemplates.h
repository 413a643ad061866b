#pragma once
// The coin-fly effect of the common UI: the coin and gem sprites ("FlyCoins/Coin",
// "FlyCoins/Gem") and the engine object with its camera "CoinsVfxCam".
namespace eng {
class Transform;
}

namespace content {

/// Registers the coin and gem templates.
void RegisterFlyCoinsTemplates();
/// Builds the coin-fly engine under a parent: far from the board cameras, with an
/// orthographic camera drawn after the common popups.
void AddFlyCoins(eng::Transform* parent);

}  // namespace content
