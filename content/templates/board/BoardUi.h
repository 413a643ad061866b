#pragma once
// The board and album screens' palette and canvases; their boxes, labels and buttons come from
// the content's builder.
#include "content/templates/UiBuilder.h"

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

using content::kGreen;
using content::kInk;
extern const eng::Color kCream;
extern const eng::Color kOrange;
extern const eng::Color kBlue;
extern const eng::Color kPurple;
extern const eng::Color kShade;

using content::AddBox;
using content::AddButton;
using content::AddFill;
using content::AddImage;
using content::AddLabel;
using content::BoxSpec;
using content::ButtonSpec;
using content::ImageSpec;
using content::LabelSpec;

/// A canvas drawn by a camera at a distance in front of it, scaled from 540 x 960.
eng::Canvas* AddCameraCanvas(eng::Transform* parent, const char* name, eng::Camera* camera, float planeDistance,
                             int sortingOrder);
/// A world-space canvas of a size in canvas units, shown at a local scale.
eng::Canvas* AddWorldCanvas(eng::Transform* parent, const char* name, eng::Vector2 size, float scale);

}  // namespace content::board
