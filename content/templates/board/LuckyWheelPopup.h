#pragma once
// The lucky wheel popup of the common UI: its own camera and canvas on the layer "LuckyWheel"
// (the wheel's creature views are 3D models on that layer), the wheel with eight slots under
// "RotatingPart", the win panel and the controls bound to the wheel.
namespace eng {
class SceneObject;
class Transform;
}  // namespace eng

namespace content {

/// The tuning asset of the wheel.
inline constexpr const char* kLuckWheelSettings = "Merge/LuckWheelSO";

/// Builds the popup under the common UI's root; returns the wheel's object ("LuckyWheel",
/// inactive).
eng::SceneObject* BuildLuckyWheelPopup(eng::Transform* root);

}  // namespace content
