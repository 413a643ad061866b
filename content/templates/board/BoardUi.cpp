/*
 * Defines the palette constants and two canvas factories for the board's templates. Both factories
 * create a UI object under the given parent, add a Canvas and pick its render mode. They differ in
 * what decides the size: the camera canvas gets the shared screen scaler, the world canvas a fixed
 * rect and one uniform scale.
 */
#include "content/templates/board/BoardUi.h"

#include "platform/engine/scene/SceneObject.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/canvas/Canvas.h"
#include "content/templates/shell/UiBuild.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/graphics/Label.h"
#include "platform/ui/canvas/RectTransform.h"

namespace content::board {

const eng::Color kCream{0.99f, 0.97f, 0.91f, 1.0f};
const eng::Color kOrange{0.96f, 0.58f, 0.17f, 1.0f};
const eng::Color kBlue{0.23f, 0.5f, 0.86f, 1.0f};
const eng::Color kPurple{0.55f, 0.36f, 0.82f, 1.0f};
const eng::Color kShade{0.06f, 0.08f, 0.14f, 0.55f};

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

// Size in the parent's space is canvas units times scale: 260 x 110 at 0.004 comes out 1.04 wide
// and 0.44 high.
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
