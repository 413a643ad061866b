#include "content/BoardLayers.h"

#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/physics/LayerMask.h"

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

void SetLayerRecursively(eng::SceneObject* go, int layer) {
    if (!go) return;
    go->SetLayer(layer);
    eng::Transform* t = go->GetTransform();
    for (int i = 0; i < t->ChildCount(); ++i) SetLayerRecursively(t->GetChild(i)->Owner(), layer);
}

}  // namespace content
