#pragma once
// Generated art of the board elements, built from primitive meshes. Creatures have one
// silhouette per series; within a series size, colour and ornaments step with the level, so two
// equal elements look the same and neighbouring levels differ. Vehicles and wings have one
// silhouette per ten levels and step the same way. Models face +Z with their base at y = 0.
#include "platform/math/Color.h"
#include "platform/math/Vector3.h"

namespace eng {
class Transform;
}

namespace content {

/// Colours of a creature (and of its egg) by series and level within the series.
struct CreaturePalette {
    eng::Color body;
    eng::Color belly;
    eng::Color accent;
};
CreaturePalette CreatureColors(int series, int level);
/// The size factor of a level within its series (1 at level 0 of ~0.75, growing).
float CreatureScale(int level);

/// Builds a creature's model under its root: "Body" (with "Socket_Head" holding the eyes,
/// "Socket_Hand_L", "Socket_Hand_R"), "Shadow", and "EdgeL"/"EdgeR" at its sides at foot height.
/// Returns the model's size.
eng::Vector3 BuildCreatureArt(eng::Transform* root, int series, int level);
/// Builds an egg's shell under "box0001" (its parent). Returns the egg's size.
eng::Vector3 BuildEggArt(eng::Transform* box, int series, int level);
/// Builds a money box (chest with "Lid") of a series under its root.
void BuildMoneyBoxArt(eng::Transform* root, int series);
/// Builds a vehicle under its root, with "ZibbyPivot", "WingPivotLeft" and "WingPivotRight".
void BuildVehicleArt(eng::Transform* root, int level);
/// Builds the two halves "WingsPivotLeft" and "WingsPivotRight" of a pair of wings.
void BuildWingsArt(eng::Transform* root, int level);
/// Builds a slot's stage (disc and rim) of a series under its root.
void BuildSlotStructureArt(eng::Transform* root, int series);

}  // namespace content
