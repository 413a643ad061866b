#pragma once
// The root of a screen scene whose content is still to come: the screen's object (active) with
// a canvas and a label naming the screen.
#include <string>

namespace eng {
class SceneObject;
}

namespace content {

/// Creates the root object and its canvas with the caption; returns the root.
eng::SceneObject* AddScreenRoot(const std::string& name, const std::string& caption);

}  // namespace content
