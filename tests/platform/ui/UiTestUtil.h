#pragma once
// Small builders for UI tests: canvases, rects, buttons.
#include <string>

#include "platform/engine/scene/SceneObject.h"
#include "platform/render/display/Screen.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/canvas/Canvas.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/canvas/RectTransform.h"

namespace ui_test {

inline eng::RectTransform* Rect(eng::SceneObject* object) { return dynamic_cast<eng::RectTransform*>(object->GetTransform()); }

/// A UI object with anchors at a point, centred at pos with a size.
inline eng::SceneObject* MakeRect(const std::string& name, eng::Transform* parent, eng::Vector2 pos,
                                 eng::Vector2 size) {
    eng::SceneObject* object = eng::CreateUIObject(name, parent);
    Rect(object)->SetSizeDelta(size);
    Rect(object)->SetAnchoredPosition(pos);
    return object;
}

/// An image with a button; clicks increment the counter.
inline eng::Button* MakeButton(const std::string& name, eng::Transform* parent, eng::Vector2 pos, eng::Vector2 size,
                               int* clicks = nullptr) {
    eng::SceneObject* object = MakeRect(name, parent, pos, size);
    object->AddComponent<eng::Image>();
    auto* b = object->AddComponent<eng::Button>();
    if (clicks) b->onClick.Add([clicks] { ++*clicks; });
    return b;
}

/// A full-screen overlay canvas on a 540 x 960 screen (canvas units = pixels, centred at 270, 480).
inline eng::SceneObject* MakeOverlay(const std::string& name = "Canvas", int sortingOrder = 0) {
    eng::SceneObject* object = eng::CreateCanvas(name);
    object->GetComponent<eng::Canvas>()->SetSortingOrder(sortingOrder);
    return object;
}

}  // namespace ui_test
