#include "content/templates/board/BoardUi.h"

#include "platform/engine/scene/SceneObject.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/canvas/Canvas.h"
#include "content/templates/shell/UiBuild.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/graphics/Label.h"
#include "platform/ui/canvas/RectTransform.h"

namespace content::board {

const eng::Color kInk{0.16f, 0.18f, 0.24f, 1.0f};
const eng::Color kCream{0.99f, 0.97f, 0.91f, 1.0f};
const eng::Color kGreen{0.24f, 0.68f, 0.36f, 1.0f};
const eng::Color kOrange{0.96f, 0.58f, 0.17f, 1.0f};
const eng::Color kBlue{0.23f, 0.5f, 0.86f, 1.0f};
const eng::Color kPurple{0.55f, 0.36f, 0.82f, 1.0f};
const eng::Color kShade{0.06f, 0.08f, 0.14f, 0.55f};

namespace {

eng::RectTransform* Rect(eng::SceneObject* object) { return object->GetComponent<eng::RectTransform>(); }

}  // namespace

eng::SceneObject* AddBox(eng::Transform* parent, const BoxSpec& spec) {
    eng::SceneObject* object = eng::CreateUIObject(spec.name, parent);
    eng::RectTransform* rt = Rect(object);
    rt->SetAnchors(spec.anchor, spec.anchor);
    rt->SetPivot(spec.anchor);
    rt->SetSizeDelta(spec.size);
    rt->SetAnchoredPosition(spec.position);
    return object;
}

eng::SceneObject* AddFill(eng::Transform* parent, const char* name) {
    eng::SceneObject* object = eng::CreateUIObject(name, parent);
    eng::RectTransform* rt = Rect(object);
    rt->SetAnchors({0, 0}, {1, 1});
    rt->SetOffsetMin({0, 0});
    rt->SetOffsetMax({0, 0});
    return object;
}

eng::Image* AddImage(eng::Transform* parent, const ImageSpec& spec) {
    eng::SceneObject* object =
        AddBox(parent, {.name = spec.name, .position = spec.position, .size = spec.size, .anchor = spec.anchor});
    auto* image = object->AddComponent<eng::Image>();
    image->SetColor(spec.color);
    if (!spec.sprite.empty()) image->SetSprite(spec.sprite);
    return image;
}

eng::Label* AddLabel(eng::Transform* parent, const LabelSpec& spec) {
    eng::SceneObject* object =
        AddBox(parent, {.name = spec.name, .position = spec.position, .size = spec.size, .anchor = spec.anchor});
    auto* label = object->AddComponent<eng::Label>();
    label->SetText(spec.text);
    label->SetFontSize(spec.fontSize);
    label->SetColor(spec.color);
    label->SetRichText(spec.rich);
    label->SetAlignment(eng::TextAnchor::MiddleCenter);
    label->SetRaycastTarget(false);
    return label;
}

eng::Button* AddButton(eng::Transform* parent, const ButtonSpec& spec) {
    eng::SceneObject* object =
        AddBox(parent, {.name = spec.name, .position = spec.position, .size = spec.size, .anchor = spec.anchor});
    auto* image = object->AddComponent<eng::Image>();
    image->SetColor(spec.color);
    auto* button = object->AddComponent<eng::Button>();
    button->SetTargetGraphic(image);
    if (!spec.text.empty()) {
        eng::Label* text = AddLabel(object->GetTransform(), {.name = "Text", .text = spec.text, .size = spec.size,
                                                         .fontSize = spec.fontSize, .color = spec.textColor});
        eng::RectTransform* rt = Rect(text->Owner());
        rt->SetAnchors({0, 0}, {1, 1});
        rt->SetOffsetMin({0, 0});
        rt->SetOffsetMax({0, 0});
    }
    return button;
}

eng::Canvas* AddCameraCanvas(eng::Transform* parent, const char* name, eng::Camera* camera, float planeDistance,
                             int sortingOrder) {
    eng::SceneObject* object = eng::CreateUIObject(name, parent);
    auto* canvas = object->AddComponent<eng::Canvas>();
    canvas->SetRenderMode(eng::RenderMode::ScreenSpaceCamera);
    canvas->SetWorldCamera(camera);
    canvas->SetPlaneDistance(planeDistance);
    canvas->SetSortingOrder(sortingOrder);
    AddScreenScaler(object);
    return canvas;
}

eng::Canvas* AddWorldCanvas(eng::Transform* parent, const char* name, eng::Vector2 size, float scale) {
    eng::SceneObject* object = eng::CreateUIObject(name, parent);
    auto* canvas = object->AddComponent<eng::Canvas>();
    canvas->SetRenderMode(eng::RenderMode::WorldSpace);
    eng::RectTransform* rt = Rect(object);
    rt->SetSizeDelta(size);
    rt->SetLocalScale({scale, scale, scale});
    return canvas;
}

}  // namespace content::board
