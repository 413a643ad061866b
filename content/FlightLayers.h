#pragma once
// The engine layers of the flight game and which of them collide: "Ground" (pads, ramps and the
// course floor), "CharcterCollision" (obstacles and crash surfaces), "CurrentCreature" (the
// launch spot), the flying body, its debris and the boosts.
namespace content {

constexpr int kGroundLayer = 11;
constexpr int kCharcterCollisionLayer = 12;
constexpr int kCurrentCreatureLayer = 13;
constexpr int kFlightBodyLayer = 14;
constexpr int kFlightDebrisLayer = 15;
constexpr int kFlightBoostLayer = 16;

/// Names the layers (a layer already so named stays) and sets the collision matrix, once the
/// content is registered at start-up (layer names are per run): debris
/// touches neither the body nor other debris; boosts are touched by the body only; the launch
/// spot is for picking and touches nothing.
void DefineFlightLayers();

}  // namespace content
