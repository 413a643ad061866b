#pragma once
// Small builders for UI tests: canvases, rects, buttons.
#include <string>

#include "platform/engine/SceneObject.h"
#include "platform/render/Screen.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace ui_test {

inline eng::RectTransform* Rect(eng::SceneObject* go) { return dynamic_cast<eng::RectTransform*>(go->GetTransform()); }

/// A UI object with anchors at a point, centred at pos with a size.
inline eng::SceneObject* MakeRect(const std::string& name, eng::Transform* parent, eng::Vector2 pos,
                                 eng::Vector2 size) {
    eng::SceneObject* go = eng::CreateUIObject(name, parent);
    Rect(go)->SetSizeDelta(size);
    Rect(go)->SetAnchoredPosition(pos);
    return go;
}

/// An image with a button; clicks increment the counter.
inline eng::Button* MakeButton(const std::string& name, eng::Transform* parent, eng::Vector2 pos, eng::Vector2 size,
                               int* clicks = nullptr) {
    eng::SceneObject* go = MakeRect(name, parent, pos, size);
    go->AddComponent<eng::Image>();
    auto* b = go->AddComponent<eng::Button>();
    if (clicks) b->onClick.Add([clicks] { ++*clicks; });
    return b;
}

/// A full-screen overlay canvas on a 540 x 960 screen (canvas units = pixels, centred at 270, 480).
inline eng::SceneObject* MakeOverlay(const std::string& name = "Canvas", int sortingOrder = 0) {
    eng::SceneObject* go = eng::CreateCanvas(name);
    go->GetComponent<eng::Canvas>()->SetSortingOrder(sortingOrder);
    return go;
}

}  // namespace ui_test
