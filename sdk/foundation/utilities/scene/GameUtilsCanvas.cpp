#include "sdk/foundation/utilities/scene/GameUtilsCanvas.h"

#include <optional>

#include "sdk/foundation/components/CanvasUtils.h"
#include "sdk/foundation/components/Exceptions.h"
#include "sdk/foundation/utilities/scene/GameUtilsLookup.h"

namespace Quorvin::SDK::Utilities::GameUtils {
namespace {

eng::Ref<eng::Transform> canvas;
std::optional<CanvasItemMap> canvasItems;

void Index(eng::Transform* node) {
    canvasItems->try_emplace(node->Owner()->Name(), node);
    for (int i = 0; i < node->ChildCount(); ++i) Index(node->GetChild(i));
}

}  // namespace

eng::Transform* GetCanvas() { return canvas.Get(); }

void FindInCanvasInit() {
    eng::SceneObject* found = eng::SceneObject::Find("Canvas");
    if (!found) throw NullReferenceException("FindInCanvasInit: no active object 'Canvas'");
    canvas = found->GetTransform();
}

eng::Transform* FindInCanvas(const std::string& name) {
    if (!canvas) FindInCanvasInit();
    return FindDeepChild(canvas.Get(), name);
}

eng::SceneObject* FindInCanvasGO(const std::string& name) {
    eng::Transform* found = FindInCanvas(name);
    if (!found) throw NullReferenceException("FindInCanvasGO: no object '" + name + "' in the canvas");
    return found->Owner();
}

void FindInCanvasFinalize() { canvasItems.reset(); }

void InitCanvasItems(eng::Transform* node) {
    if (!node) throw NullReferenceException("InitCanvasItems: the node is none");
    if (!canvasItems) canvasItems.emplace();
    Index(node);
}

const CanvasItemMap* CanvasItems() { return canvasItems ? &*canvasItems : nullptr; }

eng::Vector3 LossyScaleInCanvas(eng::Transform* node) { return CanvasUtils::LossyScaleBelow(node, canvas.Get()); }

void ResetCanvasForTests() {
    canvas.Reset();
    canvasItems.reset();
}

}  // namespace Quorvin::SDK::Utilities::GameUtils
