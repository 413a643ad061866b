#pragma once
// The flight game's worlds, backgrounds and slingshots, built from the JSON files under
// content/data/Flight/ and registered as the templates "Worlds/<name>", "WorldBGs/<name>" and
// "Slingshots/<name>", and the best-distance marker "Flight/MaxSpot".
//
// A world file (Flight/Worlds/<name>.json):
//   "palette":     colours "ground", "pad", "ramp", "obstacle", "decoration", "finish" ([r, g, b])
//   "pad":         {"z", "length", "width"}   the launch pad on "Ground", top at y = 0
//   "ramp":        {"z", "length", "height", "width"}   on "Ground", ending in the child "RampTop"
//   "floor":       {"end", "tile", "width"}   the course floor: tiles on "CharcterCollision"
//                  under "SafeColliders" from the ramp's start to "end"
//   "finish":      z of the marker "FinLine"
//   "obstacles":   [{"z", "x", "size": [w, h, d]}]   boxes on "CharcterCollision"
//   "boosts":      [{"template": "SpeedBoost" | "JumpBoost" | "CoinsPrize" | "GemsPrize", "z", "x", "y"}]
//   "decorations": [{"mesh", "at": [x, y, z], "scale": [x, y, z]}]   no colliders
// A background file (Flight/WorldBGs/<name>.json): "sky" and "hills" colours, "hillCount".
// A slingshot file (Flight/Slingshots/<name>.json): "postColor", "bandColor", "postHeight",
// "halfWidth", "bandWidth".
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace eng {
class SceneObject;
class Transform;
}  // namespace eng

namespace content {

/// Registers a template for every world, background and slingshot file.
void RegisterFlightWorlds();

/// The problems of a world file ("<file>: <entry>: what is wrong"); empty when it is sound.
std::vector<std::string> CheckWorldFile(const nlohmann::json& world, const std::string& file);

/// Builds a world under a parent; null (logged) when the file has problems.
eng::SceneObject* BuildWorld(const nlohmann::json& world, const std::string& name, eng::Transform* parent);

}  // namespace content
