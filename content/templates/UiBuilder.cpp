/*
 * Turns the spec structs into UI objects under a parent. AddImage, AddLabel and AddButton place
 * their object through AddBox and then add components to it, while AddText is the one route by
 * which labels get their text, font size and alignment. Nothing is kept here: the caller gets a
 * pointer to the new object or to its main component.
 */
#include "content/templates/UiBuilder.h"

#include "platform/ui/controls/Button.h"
#include "platform/ui/graphics/Image.h"
#include "shell/audio/ButtonSound.h"

namespace content {

const eng::Color kInk{0.16f, 0.18f, 0.24f, 1.0f};
const eng::Color kGreen{0.24f, 0.68f, 0.36f, 1.0f};

eng::SceneObject* AddBox(eng::Transform* parent, const BoxSpec& spec) {
    eng::SceneObject* object = eng::CreateUIObject(spec.name, parent);
    eng::RectTransform* rt = Rect(object);
    rt->SetAnchors(spec.anchor, spec.anchor);
    // Without an explicit pivot the box hangs from its anchor: anchor {1, 1} with position {-10,
    // -10} puts its top right corner 10 units inside the parent's.
    rt->SetPivot(spec.pivot.value_or(spec.anchor));
    // Both anchors are the same point, so the size delta is the full size.
    rt->SetSizeDelta(spec.size);
    rt->SetAnchoredPosition(spec.position);
    return object;
}

eng::SceneObject* AddFill(eng::Transform* parent, const std::string& name) {
    eng::SceneObject* object = eng::CreateUIObject(name, parent);
    Stretch(object);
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

eng::Label* AddText(eng::SceneObject* object, const std::string& text, float fontSize, const eng::Color& color,
                    eng::TextAnchor alignment) {
    auto* label = object->AddComponent<eng::Label>();
    label->SetText(text);
    label->SetFontSize(fontSize);
    label->SetColor(color);
    label->SetAlignment(alignment);
    label->SetRaycastTarget(false);
    return label;
}

eng::Label* AddLabel(eng::Transform* parent, const LabelSpec& spec) {
    eng::SceneObject* object =
        AddBox(parent, {.name = spec.name, .position = spec.position, .size = spec.size, .anchor = spec.anchor});
    eng::Label* label = AddText(object, spec.text, spec.fontSize, spec.color);
    label->SetRichText(spec.rich);
    return label;
}

eng::Button* AddButton(eng::Transform* parent, const ButtonSpec& spec) {
    eng::SceneObject* object =
        AddBox(parent, {.name = spec.name, .position = spec.position, .size = spec.size, .anchor = spec.anchor});
    auto* image = object->AddComponent<eng::Image>();
    image->SetColor(spec.color);
    auto* button = object->AddComponent<eng::Button>();
    button->SetTargetGraphic(image);
    if (spec.clickSound) object->AddComponent<ButtonSound>();
    // The button object already carries an Image, so the caption gets a child of its own. AddText
    // turns off its raycast target, which leaves the tap to the image.
    if (!spec.text.empty())
        AddText(AddFill(object->GetTransform(), "Text"), spec.text, spec.fontSize, spec.textColor);
    return button;
}

}  // namespace content
