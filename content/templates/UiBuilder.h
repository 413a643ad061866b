#pragma once
// The one builder of the content's UI trees: rects, boxes, images, labels and buttons by spec.
//   AddButton(parent, {.name = "ContinueButton", .text = "Continue", .size = {320, 96}});
#include <optional>
#include <string>

#include "platform/engine/scene/SceneObject.h"
#include "platform/math/Color.h"
#include "platform/math/Vector2.h"
#include "platform/ui/canvas/RectTransform.h"
#include "platform/ui/graphics/Label.h"

namespace eng {
class Button;
class Image;
}  // namespace eng

namespace content {

// The engine types content is written in.
using eng::Color;
using eng::SceneObject;
using eng::Transform;
using eng::Vector2;

/// Text ink of the light cards.
extern const eng::Color kInk;
/// The default button colour.
extern const eng::Color kGreen;

/// The transform of a scene object.
inline eng::Transform* T(eng::SceneObject* object) { return object->GetTransform(); }
/// The rect of a UI object (made by eng::CreateUIObject).
inline eng::RectTransform* Rect(eng::SceneObject* object) { return object->GetComponent<eng::RectTransform>(); }

/// Makes a UI object fill its parent.
inline eng::RectTransform* Stretch(eng::SceneObject* object) {
    auto* rt = Rect(object);
    rt->SetAnchors({0, 0}, {1, 1});
    rt->SetOffsetMin({0, 0});
    rt->SetOffsetMax({0, 0});
    return rt;
}

struct BoxSpec {
    std::string name = "Box";
    eng::Vector2 position{0, 0};
    eng::Vector2 size{100, 100};
    eng::Vector2 anchor{0.5f, 0.5f};  // min = max = anchor
    std::optional<eng::Vector2> pivot = std::nullopt;  // the anchor when unset
};

struct ImageSpec {
    std::string name = "Image";
    eng::Vector2 position{0, 0};
    eng::Vector2 size{100, 100};
    eng::Vector2 anchor{0.5f, 0.5f};
    eng::Color color = eng::Color::White();
    std::string sprite = "";
};

struct LabelSpec {
    std::string name = "Label";
    std::string text = "";
    eng::Vector2 position{0, 0};
    eng::Vector2 size{200, 60};
    eng::Vector2 anchor{0.5f, 0.5f};
    float fontSize = 30;
    eng::Color color = kInk;
    bool rich = false;
};

struct ButtonSpec {
    std::string name = "Button";
    std::string text = "";
    eng::Vector2 position{0, 0};
    eng::Vector2 size{160, 90};
    eng::Vector2 anchor{0.5f, 0.5f};
    eng::Color color = kGreen;
    eng::Color textColor = eng::Color::White();
    float fontSize = 30;
    /// A ButtonSound clicks; off where the behaviour plays its own sound or the button is a blocker.
    bool clickSound = false;
};

/// An empty UI rect of a size, placed at a point of its parent.
eng::SceneObject* AddBox(eng::Transform* parent, const BoxSpec& spec);
/// A UI rect stretched over its parent.
eng::SceneObject* AddFill(eng::Transform* parent, const std::string& name);
eng::Image* AddImage(eng::Transform* parent, const ImageSpec& spec);
/// A label that does not catch taps, centred in its rect.
eng::Label* AddLabel(eng::Transform* parent, const LabelSpec& spec);
/// A label component on an existing object: centred unless aligned, not catching taps.
eng::Label* AddText(eng::SceneObject* object, const std::string& text, float fontSize,
                    const eng::Color& color = eng::Color::White(),
                    eng::TextAnchor alignment = eng::TextAnchor::MiddleCenter);
/// A coloured button; its caption is a child label "Text" filling it when the button has a text.
eng::Button* AddButton(eng::Transform* parent, const ButtonSpec& spec);

}  // namespace content
