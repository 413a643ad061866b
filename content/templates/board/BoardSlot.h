#pragma once
// One board slot's object tree: the stage, the glow, the lock mark, the element anchors with
// their animators and the level badge.
#include <string>

namespace eng {
class SceneObject;
class Transform;
}  // namespace eng

namespace content {

/// Slot anchors and their children: "SlotStructureRoot" (with the stage of the first series),
/// "StageGlow", "LockedMark" ("RVMark" below it), "CreaturePos", "SlotAnims" ("Creature",
/// "Incubator"), "MergeAnim" ("MergeItemResult", "Burst"), "Badge" ("LevelBadgeOuter",
/// "LevelBadgeInner", "LevelNumber") and the labels "CoinsText" and "GemText". The slot object
/// plays "Animators/MergeSlotUI" and keeps its state while disabled; a board slot has a box
/// collider for the finger's ray.
eng::SceneObject* BuildBoardSlot(eng::Transform* parent, const std::string& name, bool withCollider = true);

}  // namespace content
