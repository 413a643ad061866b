/*
 * Walks the loaded scenes and the preferences and describes their present state as ordered JSON.
 * Build asks each visited object for its path, components, label text and notes, then for a screen
 * rectangle, first as a UI element and then as a renderer. Both rectangle helpers project corners
 * through a camera into a ScreenBox and give nothing when there is no usable projection. Write
 * stores the result as text, and PathOf and TypeName supply the names used in it.
 */
#include "platform/frontend/SceneDump.h"

#include <cxxabi.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <memory>
#include <optional>

#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/prefs/Preferences.h"
#include "platform/engine/scene/SceneManager.h"
#include "platform/engine/time/Time.h"
#include "platform/render/camera/Camera.h"
#include "platform/render/display/Screen.h"
#include "platform/render/renderers/Renderer.h"
#include "platform/services/files/TextFile.h"
#include "platform/ui/canvas/Canvas.h"
#include "platform/ui/canvas/RectConversions.h"
#include "platform/ui/canvas/RectTransform.h"
#include "platform/ui/graphics/Label.h"

namespace eng {

// Demangles the compiler's type name and drops a leading namespace, so "eng::Label" becomes
// "Label". If demangling fails, the raw name is used.
std::string SceneDump::TypeName(const void*, const std::type_info& type) {
    int status = 0;
    // __cxa_demangle allocates with malloc, hence std::free as the deleter.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    std::string name = status == 0 && demangled ? demangled.get() : type.name();
    if (name.rfind("eng::", 0) == 0) name.erase(0, 5);
    return name;
}

// Climbs from the object to its root and puts each parent in front: "Ok", "Panel/Ok",
// "Menu/Panel/Ok". HeadlessRunner splits click targets in this same slash form.
std::string SceneDump::PathOf(const SceneObject& object) {
    std::string path = object.Name();
    for (Transform* p = object.GetTransform()->Parent(); p; p = p->Parent()) path = p->Owner()->Name() + "/" + path;
    return path;
}

namespace {

/// The screen box of world points, through the camera (as they are without one).
struct ScreenBox {
    // The box starts inside out, so the first point sets all four sides. It must be lowest() for
    // the maxima, because min() is the smallest positive float and would break boxes at negative
    // coordinates.
    float xMin = std::numeric_limits<float>::max(), yMin = std::numeric_limits<float>::max();
    float xMax = std::numeric_limits<float>::lowest(), yMax = std::numeric_limits<float>::lowest();
    void Add(const Vector2& p) {
        xMin = std::min(xMin, p.x);
        yMin = std::min(yMin, p.y);
        xMax = std::max(xMax, p.x);
        yMax = std::max(yMax, p.y);
    }
    nlohmann::ordered_json Json() const {
        auto r = [](float v) { return std::round(v * 10.0f) / 10.0f; };
        return nlohmann::ordered_json::array({r(xMin), r(yMin), r(xMax), r(yMax)});
    }
};

// Empty unless the object has a RectTransform and a canvas at or above it. The camera comes from
// the root canvas and may be null.
std::optional<nlohmann::ordered_json> UiRect(const SceneObject& object) {
    const auto* rect = dynamic_cast<const RectTransform*>(object.GetTransform());
    const Canvas* canvas = rect ? object.GetComponentInParent<Canvas>() : nullptr;
    if (!canvas) return std::nullopt;
    const Canvas* root = canvas->RootCanvas();
    const Camera* camera = root ? root->EventCamera() : nullptr;
    ScreenBox box;
    for (const Vector3& corner : rect->GetWorldCorners()) {
        // A corner level with or behind the camera has no meaningful screen position, so the whole
        // rectangle is dropped rather than reported wrong.
        if (camera && camera->WorldToScreenPoint(corner).z <= 0) return std::nullopt;
        box.Add(RectConversions::WorldToScreenPoint(camera, corner));
    }
    return box.Json();
}

std::optional<nlohmann::ordered_json> RendererRect(const SceneObject& object) {
    const Renderer* renderer = object.GetComponent<Renderer>();
    if (!renderer || !renderer->IsActiveAndEnabled()) return std::nullopt;
    // The camera of its own scene that draws its layer (any scene's when none), lowest depth first.
    const Camera* camera = nullptr;
    // Pairs compare the scene first, and false sorts before true: a camera of the object's scene
    // at depth 5 beats one of another scene at depth 0.
    auto rank = [&](const Camera* c) { return std::make_pair(c->Owner()->GetScene() != object.GetScene(), c->Depth()); };
    // The null test comes first because rank dereferences its camera. The strict comparison keeps
    // the earlier camera on a tie.
    for (const Camera* c : Camera::AllCameras())
        if (c->DrawsLayer(object.Layer()) && (!camera || rank(c) < rank(camera))) camera = c;
    if (!camera) return std::nullopt;
    const Bounds bounds = renderer->GetBounds();
    ScreenBox box;
    // The three low bits of i choose min or max per axis: 5 is binary 101, so max x, min y, max z.
    // All eight corners are needed because under perspective any of them can be outermost.
    for (int i = 0; i < 8; ++i) {
        const Vector3 corner(i & 1 ? bounds.Max().x : bounds.Min().x, i & 2 ? bounds.Max().y : bounds.Min().y,
                             i & 4 ? bounds.Max().z : bounds.Min().z);
        const Vector3 screen = camera->WorldToScreenPoint(corner);
        if (screen.z <= 0) return std::nullopt;
        box.Add(Vector2(screen.x, screen.y));
    }
    return box.Json();
}

}  // namespace

nlohmann::ordered_json SceneDump::Build() {
    nlohmann::ordered_json out;
    out["frame"] = Time::FrameCount();
    out["time"] = Time::GetTime();
    out["screen"] = nlohmann::ordered_json::array({Screen::Width(), Screen::Height()});
    auto scenes = nlohmann::ordered_json::array();
    for (Scene* s : SceneManager::LoadedScenes()) {
        nlohmann::ordered_json scene;
        scene["name"] = s->Name();
        auto objects = nlohmann::ordered_json::array();
        for (SceneObject* root : s->GetRootSceneObjects()) {
            root->Visit(false, [&](const SceneObject& object) {
                nlohmann::ordered_json o;
                o["path"] = PathOf(object);
                auto comps = nlohmann::ordered_json::array();
                // typeid on the dereferenced pointer names the component's actual class, not the
                // base it is held by.
                for (auto& c : object.Components()) comps.push_back(TypeName(c.get(), typeid(*c)));
                o["components"] = comps;
                if (const Label* label = object.GetComponent<Label>()) o["text"] = label->PlainText();
                nlohmann::ordered_json notes = nlohmann::ordered_json::object();
                // Keyed by type name, so with two components of one type the later note replaces
                // the earlier.
                for (auto& c : object.Components())
                    if (std::string note = c->DumpNote(); !note.empty()) notes[TypeName(c.get(), typeid(*c))] = note;
                if (!notes.empty()) o["notes"] = notes;
                // The renderer box is tried only when there is no UI rectangle; with neither, the
                // key is absent.
                if (auto rect = UiRect(object)) o["rect"] = *rect;
                else if (auto box = RendererRect(object)) o["rect"] = *box;
                objects.push_back(o);
                // False lets the visit continue with the next object.
                return false;
            });
        }
        scene["objects"] = objects;
        scenes.push_back(scene);
    }
    out["scenes"] = scenes;
    nlohmann::ordered_json prefs = nlohmann::ordered_json::object();
    // The snapshot's keys are unique and in order: appended as they come, not looked up one by
    // one (a look-up in an ordered object walks it, which made a large store quadratic).
    auto& entries = prefs.get_ref<nlohmann::ordered_json::object_t&>();
    std::vector<PrefEntry> snapshot = Preferences::Snapshot();
    entries.reserve(snapshot.size());
    // Visiting the variant gives each preference the JSON type of its stored value. Moving the
    // keys out is fine because the snapshot is local.
    for (auto& entry : snapshot)
        std::visit([&](auto&& v) { entries.emplace_back(std::move(entry.key), nlohmann::ordered_json(v)); }, entry.value);
    out["prefs"] = std::move(prefs);
    return out;
}

bool SceneDump::Write(const std::string& path) {
    // Saved texts may hold bytes that are not UTF-8; they are written as U+FFFD.
    const std::string text = Build().dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";
    if (!TextFile::WriteAtomically(path, text)) {
        Log::Error("dump: cannot write '" + path + "'");
        return false;
    }
    return true;
}

}  // namespace eng
