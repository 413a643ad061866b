#pragma once
// The engine layers the board and its popups draw on, beside the built-in "UI": "Drag" (an
// element being dragged or flying in, drawn above the board UI), "LevelUp" (models shown in
// popups) and "LuckyWheel" (the wheel's creatures).
namespace eng {
class SceneObject;
}

namespace content {

constexpr int kDragLayer = 8;
constexpr int kLevelUpLayer = 9;
constexpr int kLuckyWheelLayer = 10;

/// Names the three layers; a layer already so named stays as it is.
void DefineBoardLayers();
/// Puts an object and all its descendants on a layer.
void SetLayerRecursively(eng::SceneObject* go, int layer);

}  // namespace content
