#pragma once
// The record of one creature ("Creatures/" + id): its title, its egg (a creature has no egg when
// the egg's id is empty) and its dark silhouette for the album.
#include <memory>

#include "progress/content/GameElementInfo.h"
#include "progress/content/MergeEgg.h"
#include "platform/render/assets/Sprite.h"

class MergeCreatureInfo : public GameElementInfo {
public:
    std::string title;
    std::shared_ptr<MergeEgg> egg = std::make_shared<MergeEgg>();
    /// None when the creature has no silhouette.
    std::shared_ptr<eng::Sprite> darkSilhouette;

    std::string PrefabPath() const override { return "Creatures/" + id; }
    GameElementType TypeName() const override { return GameElementType::Creature; }
    /// level >= MergeData's LastCreatureIndex; false without a MergeData instance.
    bool IsLastInData() const override;
};
