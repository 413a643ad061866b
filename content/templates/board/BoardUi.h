#pragma once
// UI builders of the board and album screens: boxes, images, labels and buttons by spec.
#include <string>

#include "platform/math/Color.h"
#include "platform/math/Vector2.h"

namespace eng {
class Button;
class Canvas;
class Camera;
class Image;
class Label;
class SceneObject;
class Transform;
}  // namespace eng

namespace content::board {

extern const eng::Color kInk;
extern const eng::Color kCream;
extern const eng::Color kGreen;
extern const eng::Color kOrange;
extern const eng::Color kBlue;
extern const eng::Color kPurple;
extern const eng::Color kShade;

struct BoxSpec {
    const char* name = "Box";
    eng::Vector2 position{0, 0};
    eng::Vector2 size{100, 100};
    eng::Vector2 anchor{0.5f, 0.5f};  // min = max = anchor; the pivot is the anchor too
};

struct ImageSpec {
    const char* name = "Image";
    eng::Vector2 position{0, 0};
    eng::Vector2 size{100, 100};
    eng::Vector2 anchor{0.5f, 0.5f};
    eng::Color color = eng::Color::White();
    std::string sprite = "";
};

struct LabelSpec {
    const char* name = "Label";
    std::string text = "";
    eng::Vector2 position{0, 0};
    eng::Vector2 size{200, 60};
    eng::Vector2 anchor{0.5f, 0.5f};
    float fontSize = 30;
    eng::Color color = kInk;
    bool rich = false;
};

struct ButtonSpec {
    const char* name = "Button";
    std::string text = "";
    eng::Vector2 position{0, 0};
    eng::Vector2 size{160, 90};
    eng::Vector2 anchor{0.5f, 0.5f};
    eng::Color color = kGreen;
    eng::Color textColor = eng::Color::White();
    float fontSize = 30;
};

/// An empty UI rect.
eng::SceneObject* AddBox(eng::Transform* parent, const BoxSpec& spec);
/// A UI rect stretched over its parent.
eng::SceneObject* AddFill(eng::Transform* parent, const char* name);
eng::Image* AddImage(eng::Transform* parent, const ImageSpec& spec);
/// A label that does not catch taps.
eng::Label* AddLabel(eng::Transform* parent, const LabelSpec& spec);
/// A coloured button; its caption is a child label "Text" when the button has a text.
eng::Button* AddButton(eng::Transform* parent, const ButtonSpec& spec);
/// A canvas drawn by a camera at a distance in front of it, scaled from 540 x 960.
eng::Canvas* AddCameraCanvas(eng::Transform* parent, const char* name, eng::Camera* camera, float planeDistance,
                             int sortingOrder);
/// A world-space canvas of a size in canvas units, shown at a local scale.
eng::Canvas* AddWorldCanvas(eng::Transform* parent, const char* name, eng::Vector2 size, float scale);

}  // namespace content::board
