#pragma once
// The engine layers the board and its popups draw on, beside the built-in "UI": "Drag" (an
// element being dragged or flying in, drawn above the board UI), "LevelUp" (models shown in
// popups), "LuckyWheel" (the wheel's creatures) and "Background" (the series background, drawn
// by its own camera behind the board).
namespace eng {
class SceneObject;
}

namespace content {

constexpr int kDragLayer = 8;
constexpr int kLevelUpLayer = 9;
constexpr int kLuckyWheelLayer = 10;
constexpr int kBackgroundLayer = 17;

/// Names the four layers; a layer already so named stays as it is. Called at start-up after the
/// content is registered, and by the board and album scene builders.
void DefineBoardLayers();
/// Puts an object and all its descendants on a layer.
void SetLayerRecursively(eng::SceneObject* object, int layer);

}  // namespace content
