/*
 * Ties the board's layer numbers to names in the engine's layer table, and puts whole object trees
 * on one layer by walking their transforms.
 */
#include "content/BoardLayers.h"

#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/scene/Transform.h"
#include "platform/physics/layers/LayerMask.h"

namespace content {

void DefineBoardLayers() {
    const struct {
        int layer;
        const char* name;
    } layers[] = {{kDragLayer, "Drag"}, {kLevelUpLayer, "LevelUp"}, {kLuckyWheelLayer, "LuckyWheel"},
                  {kBackgroundLayer, "Background"}};
    for (const auto& l : layers)
        if (eng::LayerMask::NameToLayer(l.name) != l.layer) eng::LayerMask::DefineLayer(l.layer, l.name);
}

void SetLayerRecursively(eng::SceneObject* object, int layer) {
    if (!object) return;
    object->SetLayer(layer);
    eng::Transform* t = object->GetTransform();
    // Goes depth first, overwriting whatever layer a child had of its own.
    for (int i = 0; i < t->ChildCount(); ++i) SetLayerRecursively(t->GetChild(i)->Owner(), layer);
}

}  // namespace content
