#pragma once
// JSON picture of a run: the loaded scenes with their active objects and the preferences.
#include <string>

#include <nlohmann/json.hpp>

namespace eng {

class SceneObject;

class SceneDump {
public:
    /// {"frame", "time", "screen": [w, h], "scenes": [{"name", "objects": [{"path", "components":
    /// [...], "text", "notes", "rect"}]}], "prefs"}; "text" only on an object with a label (its
    /// text without rich-text tags); "notes" (type name to text) only on objects whose components
    /// give a DumpNote; "rect" [xMin, yMin, xMax, yMax] in screen pixels (origin bottom-left) on a
    /// UI rectangle of a canvas, through the canvas's camera, and on an enabled renderer, the
    /// box of its world bounds through the lowest-depth camera of its scene that draws its layer
    /// (of any scene when none; no rect when a corner is behind that camera).
    static nlohmann::ordered_json Build();
    /// Writes Build() to a file (a relative path from the working folder), replacing it whole;
    /// false (and an error in the log) when it cannot.
    static bool Write(const std::string& path);
    /// The object's names from its root down, joined by "/".
    static std::string PathOf(const SceneObject& go);
    /// The readable type name of a component.
    static std::string TypeName(const void* object, const std::type_info& type);
};

}  // namespace eng
