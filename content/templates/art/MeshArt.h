#pragma once
// Builders for the generated 3D art: flat-shaded primitive meshes with shared colour materials.
#include <string>

#include "platform/math/Color.h"
#include "platform/math/Vector3.h"
#include "platform/render/renderers/MeshFilter.h"

namespace eng {
class SceneObject;
class Transform;
}  // namespace eng

namespace content {

struct MeshSpec {
    const char* name = "Mesh";
    eng::PrimitiveType mesh = eng::PrimitiveType::Sphere;
    eng::Vector3 position{0, 0, 0};
    eng::Vector3 scale{1, 1, 1};
    eng::Vector3 euler{0, 0, 0};
    eng::Color color = eng::Color::White();
    int order = 0;  // draw order: lower draws first (under)
};

/// An object with a primitive mesh and a material of the colour (shared per colour).
eng::SceneObject* AddMesh(eng::Transform* parent, const MeshSpec& spec);
/// An empty object at a local position (an anchor, pivot or socket).
eng::SceneObject* AddAnchor(eng::Transform* parent, const char* name, eng::Vector3 position = {0, 0, 0},
                            eng::Vector3 euler = {0, 0, 0});
/// The flat dark disc under an element, named "Shadow"; it draws under the model.
eng::SceneObject* AddShadow(eng::Transform* parent, float radius);
/// An eye: "QD_Eye_All_L" or "QD_Eye_All_R" (white ball) with its "QD_Iris" pivot at the centre
/// holding the pupil in front (+Z).
eng::SceneObject* AddEye(eng::Transform* parent, const char* name, eng::Vector3 position, float size);
/// A colour from hue (wrapped to [0, 1)), saturation and value.
eng::Color Hsv(float hue, float saturation, float value);

}  // namespace content
