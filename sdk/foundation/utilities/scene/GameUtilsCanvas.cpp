/*
 * Holds one canvas root and an optional name index in per-run state. FindInCanvas walks the tree
 * below the root on each call and does not consult the index, which InitCanvasItems fills and
 * CanvasItems hands out. FindInCanvas looks the root up on demand, while LossyScaleInCanvas works
 * with whatever root is already held.
 */
#include "sdk/foundation/utilities/scene/GameUtilsCanvas.h"

#include <optional>

#include "platform/engine/core/RunState.h"
#include "sdk/foundation/components/CanvasUtils.h"
#include "sdk/foundation/components/Exceptions.h"
#include "sdk/foundation/utilities/scene/GameUtilsLookup.h"

namespace Quorvin::SDK::Utilities::GameUtils {
namespace {

// The canvas found in this run and its index of items by name.
struct CanvasState {
    eng::Ref<eng::Transform> canvas;
    std::optional<CanvasItemMap> canvasItems;
};

CanvasState& S() { return eng::RunState<CanvasState>(); }

// Needs an existing index, which InitCanvasItems makes first. try_emplace leaves an indexed name
// alone, so a parent wins over a same-named descendant, and earlier calls win over later ones.
void Index(eng::Transform* node) {
    S().canvasItems->try_emplace(node->Owner()->Name(), node);
    for (int i = 0; i < node->ChildCount(); ++i) Index(node->GetChild(i));
}

}  // namespace

eng::Transform* GetCanvas() { return S().canvas.Get(); }

void FindInCanvasInit() {
    eng::SceneObject* found = eng::SceneObject::Find("Canvas");
    if (!found) throw NullReferenceException("FindInCanvasInit: no active object 'Canvas'");
    S().canvas = found->GetTransform();
}

eng::Transform* FindInCanvas(const std::string& name) {
    if (!S().canvas) FindInCanvasInit();
    return FindDeepChild(S().canvas.Get(), name);
}

eng::SceneObject* FindInCanvasGO(const std::string& name) {
    eng::Transform* found = FindInCanvas(name);
    if (!found) throw NullReferenceException("FindInCanvasGO: no object '" + name + "' in the canvas");
    return found->Owner();
}

void FindInCanvasFinalize() { S().canvasItems.reset(); }

void InitCanvasItems(eng::Transform* node) {
    if (!node) throw NullReferenceException("InitCanvasItems: the node is none");
    if (!S().canvasItems) S().canvasItems.emplace();
    Index(node);
}

// The pointer leads into the run state, so it must not be kept past FindInCanvasFinalize or
// ResetCanvasForTests.
const CanvasItemMap* CanvasItems() { return S().canvasItems ? &*S().canvasItems : nullptr; }

eng::Vector3 LossyScaleInCanvas(eng::Transform* node) { return CanvasUtils::LossyScaleBelow(node, S().canvas.Get()); }

void ResetCanvasForTests() {
    S().canvas.Reset();
    S().canvasItems.reset();
}

}  // namespace Quorvin::SDK::Utilities::GameUtils
