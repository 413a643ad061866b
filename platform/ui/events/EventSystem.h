#pragma once
// The UI event system of one engine (created on first use; a canvas or layout group being
// enabled creates it). It installs the touch system's UI hooks, so pointer events of the
// running engine reach it before the touch listeners see them.
// Hit test: the topmost raycast-target graphic under a screen point, in the reverse of the
// drawing order. Only enabled graphics with raycastTarget, on active objects inside an enabled
// canvas, not under a canvas group that lets pointer input through and not under a rect mask
// that leaves the point out, count; a camera or world canvas counts only while its event
// camera is enabled and draws it (culling mask). Overlay canvases lie above camera and world
// canvases; camera and world canvases are ordered by their camera's depth, then the nearer
// canvas (plane distance, or depth of a world canvas) wins; then a higher sorting order wins,
// then the later object in hierarchy order (pre-order over the loaded scenes).
// Pointer handling per finger: a press sends pointer-enter and pointer-down to the hit (or up
// its parents) and remembers the press and drag handlers; a move past pixelDragThreshold from
// the press begins a drag (a press target other than the drag target gets pointer-up and loses
// its click) and every move of a drag sends a drag event; a release sends pointer-up to the
// press target, a click when released over the same click handler, end-drag, and pointer-exit.
// Canvas layouts follow the screen before every hit test; layout groups are applied before
// drawing each frame. The list of root canvases is kept until the hierarchy, an object's active
// flag or the set of enabled canvases changes; the layout pass itself runs again only when
// something a root canvas's layout follows may have changed since it last ran (a transform, the
// screen size, a camera's view, a destroyed object, the canvases), so in a frame where nothing
// moved in between, the calls from input, hit tests and drawing after the first are free. Hit
// tests walk the root canvases' trees from a RaycastTree, kept while their shape and components
// stay the same; each camera's ray through the point is found once per hit test, and a canvas's
// distance from its camera only once one of its targets is hit.
#include <map>
#include <vector>

#include "platform/engine/core/EngineSystem.h"
#include "platform/engine/core/InputQueue.h"
#include "platform/engine/scene/Ref.h"
#include "platform/math/Vector2.h"
#include "platform/ui/events/PointerEventData.h"
#include "platform/ui/events/RaycastTree.h"

namespace eng {

class Canvas;
class Scene;
class SceneObject;
class Graphic;
class LayoutGroup;

class EventSystem : public EngineSystem {
public:
    static constexpr int kOrder = kEventSystemOrder;
    static constexpr float kDefaultDragThreshold = 10.f;

    /// The event system of the running engine, created and hooked up on first use.
    static EventSystem& Current();
    /// The running engine's event system if it was created, else null.
    static EventSystem* TryCurrent();

    /// Pixels a pointer must move from its press before a drag begins.
    float PixelDragThreshold() const { return dragThreshold_; }
    void SetPixelDragThreshold(float px) { dragThreshold_ = px; }

    struct RaycastResult {
        SceneObject* object = nullptr;
        Graphic* graphic = nullptr;
        Canvas* canvas = nullptr;
    };
    /// Every raycast target under the screen point, topmost first.
    std::vector<RaycastResult> RaycastAll(const Vector2& screen);
    /// The topmost raycast target's object under the screen point, or null.
    SceneObject* Raycast(const Vector2& screen);
    /// True when a raycast target lies under the screen point.
    bool IsPointerOver(float x, float y) { return Raycast(Vector2(x, y)) != nullptr; }
    /// True when the finger (-1: any finger) is pressed, or was released this frame, over a
    /// raycast target (as hit at its last event).
    bool IsPointerOverSceneObject(int finger = -1) const;
    /// The state of a pressed finger, or null.
    const PointerEventData* PointerData(int finger) const;

    /// Handles one pointer event (the touch system's dispatch hook; tests may call it).
    void HandlePointer(const PointerEvent& e);

    /// Lays out every enabled root canvas for the current screen and cameras.
    void UpdateCanvases();
    /// Applies every enabled layout group, parents before children.
    void RebuildLayouts();

    void RegisterCanvas(Canvas* c);
    void UnregisterCanvas(Canvas* c);
    void RegisterLayoutGroup(LayoutGroup* g);
    void UnregisterLayoutGroup(LayoutGroup* g);

    void ProcessInput() override;
    void Render() override;

private:
    struct Pointer {
        PointerEventData data;
        bool pressed = false;
        int releasedFrame = -1;
    };
    void Press(Pointer& p, int finger, const Vector2& pos);
    void Move(Pointer& p, const Vector2& pos);
    void Release(Pointer& p, const Vector2& pos);

    bool hooked_ = false;
    float dragThreshold_ = kDefaultDragThreshold;
    std::map<int, Pointer> pointers_;
    std::vector<Ref<Canvas>> canvases_;
    std::vector<Ref<LayoutGroup>> layoutGroups_;
    // The active, enabled root canvases, and what they were found for.
    std::vector<Ref<Canvas>> roots_;
    uint64_t registrations_ = 0;
    uint64_t rootsRegistrations_ = ~0ull;
    uint64_t rootsHierarchy_ = ~0ull;
    uint64_t rootsActivity_ = ~0ull;
    // The objects of the root canvases in hierarchy order, and what they were ordered for.
    struct TreesKey {
        uint64_t registrations = ~0ull, roots = ~0ull, activity = ~0ull, hierarchy = ~0ull, destroyed = ~0ull;
        std::vector<Scene*> scenes;
        bool operator==(const TreesKey&) const = default;
    };
    TreesKey treesKey_;
    std::vector<SceneObject*> trees_;
    RaycastTree raycastTree_;  // the UI components of trees_
    // What the last layout pass saw; while all of it holds, another pass would change nothing.
    struct PassInputs {
        uint64_t transforms, screen, cameras, destroyed, registrations, hierarchy, activity;
        bool operator==(const PassInputs&) const = default;
    };
    PassInputs CurrentPassInputs() const;
    PassInputs lastPass_{};
    bool lastPassValid_ = false;
};

}  // namespace eng
