/*
 * Turns touch events into UI handler calls, backed by a hit test over the trees of the active root
 * canvases. HandlePointer routes a finger's events to Press, Move and Release, which share one
 * Pointer record per finger and ask Raycast what lies beneath. Raycast takes the front of
 * RaycastAll, which brings canvas layouts up to date, lets a short-lived Raycaster collect hits
 * and sorts them. Change counters decide when the root list, the tree order and the layout pass
 * are redone. Handlers may destroy objects, so targets are kept as Ref and read again after a
 * handler has run.
 */
#include "platform/ui/events/EventSystem.h"

#include <algorithm>
#include <tuple>
#include <utility>
#include <vector>

#include "platform/engine/core/Engine.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/scene/SceneManager.h"
#include "platform/engine/time/Time.h"
#include "platform/input/TouchSystem.h"
#include "platform/render/camera/Camera.h"
#include "platform/render/display/Screen.h"
#include "platform/ui/canvas/Canvas.h"
#include "platform/ui/canvas/CanvasGroup.h"
#include "platform/ui/events/PointerEvents.h"
#include "platform/ui/graphics/Graphic.h"
#include "platform/ui/layout/LayoutGroup.h"
#include "platform/ui/canvas/RectTransform.h"
#include "platform/ui/canvas/RectConversions.h"
#include "platform/ui/canvas/RectMask.h"

namespace eng {

EventSystem& EventSystem::Current() {
    Engine& engine = Engine::Current();
    EventSystem& es = engine.GetSystem<EventSystem>();
    if (!es.hooked_) {
        // Set before the touch system is fetched, so a call to Current() from there would not
        // install the hooks twice. The hooks capture this object by reference, so it must outlive
        // them.
        es.hooked_ = true;
        UiPointerHooks hooks;
        hooks.isOverUi = [&es](float x, float y) { return es.IsPointerOver(x, y); };
        hooks.dispatch = [&es](const PointerEvent& e) { es.HandlePointer(e); };
        engine.GetSystem<TouchSystem>().SetUiHooks(std::move(hooks));
    }
    return es;
}

EventSystem* EventSystem::TryCurrent() {
    Engine* engine = Engine::TryCurrent();
    return engine ? engine->FindSystem<EventSystem>() : nullptr;
}

namespace {

struct Hit {
    EventSystem::RaycastResult result;
    bool overlay;
    float cameraDepth;
    float distance;  // of the canvas in front of its camera: nearer is hit first
    int sortingOrder;
    int order;
};

// What a node takes over from its ancestors. Visit receives it by value, so a canvas or group
// found in one branch never changes what a sibling branch sees.
struct Context {
    Canvas* canvas = nullptr;
    Canvas* root = nullptr;
    int rootIndex = -1;  // of the root among the roots visited
    Camera* camera = nullptr;
    RenderMode mode = RenderMode::ScreenSpaceOverlay;  // of the root
    int sortingOrder = 0;
    bool blocks = true;
};

// Collects the hits of one screen point. It keeps a reference to the tree and caches that are
// never refreshed, so an instance serves a single hit test.
class Raycaster {
public:
    Raycaster(const Vector2& screen, const RaycastTree& tree) : screen_(screen), tree_(tree) {}

    /// Visits a root canvas's tree with the canvas groups of its ancestors applied.
    void VisitTree(const RaycastTree::Tree& tree) {
        Context ctx;
        for (uint32_t i = tree.aboveBegin; i < tree.aboveEnd; ++i) ApplyGroups(tree_.Above()[i], ctx);
        Visit(tree.root, ctx);
    }

    void Visit(uint32_t index, Context ctx) {
        const RaycastTree::Node& node = tree_.Nodes()[index];
        if (!node.object->ActiveSelf()) return;
        // One pass over the UI components: the first enabled canvas, the mask and the groups.
        const std::vector<Component*>& parts = tree_.Parts();
        Canvas* canvas = nullptr;
        RectMask* mask = nullptr;
        bool reset = false;
        bool blocksHere = true;
        bool graphics = false;
        for (uint32_t i = node.partsBegin; i < node.partsEnd; ++i) {
            Component* k = parts[i];
            switch (k->Role()) {
                case ComponentRole::Graphic: graphics = true; break;
                case ComponentRole::Canvas:
                    if (auto* c = static_cast<Canvas*>(k); !canvas && c->Enabled()) canvas = c;
                    break;
                case ComponentRole::CanvasGroup:
                    if (auto* group = static_cast<CanvasGroup*>(k); group->Enabled()) {
                        blocksHere = blocksHere && group->BlocksRaycasts();
                        reset = reset || group->IgnoreParentGroups();
                    }
                    break;
                case ComponentRole::RectMask:
                    if (auto* m = static_cast<RectMask*>(k); !mask && m->Enabled() && m->GetRectTransform()) mask = m;
                    break;
                case ComponentRole::Other:
                case ComponentRole::RectTransform: break;
            }
        }
        if (canvas) {
            // Mode and camera are taken from the first canvas met and kept for the whole tree; a
            // nested canvas changes at most the sorting order and the canvas reported in the
            // result.
            if (!ctx.root) {
                ctx.mode = canvas->GetRenderMode();
                ctx.camera = EventCameraOf(*canvas);
                // A canvas its camera does not draw is not hit either.
                if (ctx.camera && (!ViewOf(ctx.camera).enabled || !canvas->IsDrawnBy(*ctx.camera))) return;
                ctx.root = canvas;
                ctx.rootIndex = static_cast<int>(roots_.size());
                roots_.push_back({});
            }
            if (canvas == ctx.root || canvas->OverrideSorting()) ctx.sortingOrder = canvas->SortingOrder();
            ctx.canvas = canvas;
        }
        // A point outside the mask ends the branch, the masked object's own graphics included.
        if (ctx.canvas && mask &&
            !RectConversions::RectangleContainsScreenRay(*mask->GetRectTransform(), ViewOf(ctx.camera).ray, ctx.camera))
            return;
        // A group that ignores its parents starts afresh from this object's groups; otherwise one
        // non-blocking ancestor is enough. With false from above and true here, the result is true
        // with the reset and false without.
        ctx.blocks = reset ? blocksHere : ctx.blocks && blocksHere;

        if (graphics && ctx.canvas && ctx.blocks)
            for (uint32_t i = node.partsBegin; i < node.partsEnd; ++i)
                if (parts[i]->Role() == ComponentRole::Graphic) Test(static_cast<Graphic*>(parts[i]), ctx);
        // Counted after the object's own graphics, so several on one object share a number and the
        // stable sort keeps the order in which they were tested. Later objects get higher numbers
        // and rank nearer the top.
        ++order_;
        // Nodes lie in pre-order, and end is one past a node's subtree. For index 4 with end 9,
        // the first child is 5; if that one ends at 7, the next child is 7, and a child ending at
        // 9 stops the loop.
        for (uint32_t child = index + 1; child < node.end; child = tree_.Nodes()[child].end) Visit(child, ctx);
    }

    std::vector<Hit>& Hits() { return hits_; }

private:
    /// What one camera (or none, for overlays) makes of the screen point, found once per hit test.
    struct View {
        const Camera* camera;
        bool enabled;  // the camera is active and enabled
        bool inRect;   // its pixel rect holds the point
        Ray ray;       // the point's ray through it (RectConversions::ScreenRay)
    };
    /// A root canvas's distance in front of its camera, found once one of its targets is hit.
    struct Root {
        bool distanceKnown = false;
        float distance = 0.f;
    };

    // Returns a reference into views_, which holds only until a call for a new camera grows the
    // vector. A null camera, used for overlays, counts as enabled and as holding any point.
    const View& ViewOf(const Camera* camera) {
        for (const View& v : views_)
            if (v.camera == camera) return v;
        const bool enabled = !camera || camera->IsActiveAndEnabled();
        const bool inRect = !camera || camera->PixelRect().Contains(screen_);
        views_.push_back({camera, enabled, inRect, RectConversions::ScreenRay(screen_, camera)});
        return views_.back();
    }

    /// Canvas::EventCamera with the main camera looked up once per hit test.
    Camera* EventCameraOf(const Canvas& canvas) {
        if (canvas.GetRenderMode() != RenderMode::WorldSpace) return canvas.EventCamera();
        if (Camera* own = canvas.WorldCamera()) return own;
        if (!mainLooked_) main_ = Camera::Main();
        mainLooked_ = true;
        return main_;
    }

    // The cast is made without a role check, so these nodes may list canvas groups only. A
    // resetting group discards what earlier nodes gave, so the ancestors must come from the
    // outermost inwards.
    void ApplyGroups(const RaycastTree::Node& node, Context& ctx) const {
        bool reset = false;
        bool blocksHere = true;
        for (uint32_t i = node.partsBegin; i < node.partsEnd; ++i) {
            auto* g = static_cast<CanvasGroup*>(tree_.Parts()[i]);
            if (!g->Enabled()) continue;
            blocksHere = blocksHere && g->BlocksRaycasts();
            reset = reset || g->IgnoreParentGroups();
        }
        ctx.blocks = reset ? blocksHere : ctx.blocks && blocksHere;
    }

    void Test(Graphic* g, const Context& ctx) {
        if (!g->Enabled() || !g->RaycastTarget()) return;
        RectTransform* rt = g->GetRectTransform();
        if (!rt) return;
        Camera* cam = ctx.camera;
        // A null camera marks a hit as an overlay, so a world canvas without a camera must stop
        // here or it would rank above the camera canvases.
        if (ctx.mode == RenderMode::WorldSpace && !cam) return;
        const View& view = ViewOf(cam);
        if (!view.inRect) return;
        if (!RectConversions::RectangleContainsScreenRay(*rt, view.ray, cam)) return;
        hits_.push_back({{g->Owner(), g, ctx.canvas}, cam == nullptr, cam ? cam->Depth() : 0.f, DistanceOf(ctx), ctx.sortingOrder, order_});
    }

    /// The root canvas's distance in front of the context's camera (0 without one).
    float DistanceOf(const Context& ctx) {
        if (!ctx.camera) return 0.f;
        Root& root = roots_[static_cast<size_t>(ctx.rootIndex)];
        if (!root.distanceKnown) root.distance = ctx.root->DistanceFrom(*ctx.camera);
        root.distanceKnown = true;
        return root.distance;
    }

    Vector2 screen_;
    Camera* main_ = nullptr;
    bool mainLooked_ = false;
    int order_ = 0;
    const RaycastTree& tree_;
    std::vector<Hit> hits_;
    std::vector<View> views_;
    std::vector<Root> roots_;
};

}  // namespace

std::vector<EventSystem::RaycastResult> EventSystem::RaycastAll(const Vector2& screen) {
    UpdateCanvases();
    // Only the trees of the active root canvases hold targets: they are visited in hierarchy
    // order (scene, then the sibling indices from the top), each object once. The order is kept
    // while the roots, the hierarchy, the destroyed objects and the loaded scenes stay the same.
    const std::vector<Scene*> scenes = SceneManager::LoadedScenes();
    // trees_ holds raw object pointers, so the destroyed count belongs to the key: without it, a
    // destroyed object could still be walked.
    TreesKey treesKey{rootsRegistrations_, rootsHierarchy_, rootsActivity_, Transform::HierarchyChangeCount(),
                      Object::DestroyedCount(), scenes};
    if (!(treesKey == treesKey_)) {
        // Each root gets a path of scene index and sibling indices from the top down. A canvas at
        // sibling 2 under a top object at sibling 1 in scene 0 collects 2, 1, 0, reversed to 0, 1,
        // 2. Comparing paths element by element puts a parent ahead of its descendants and earlier
        // siblings ahead of later ones.
        std::vector<std::pair<std::vector<int>, SceneObject*>> trees;
        trees.reserve(roots_.size());
        for (const Ref<Canvas>& root : roots_) {
            Canvas* c = root.Get();
            if (!c) continue;
            std::vector<int> path;
            Transform* t = c->GetTransform();
            for (; t->Parent(); t = t->Parent()) path.push_back(t->GetSiblingIndex());
            const auto scene = std::find(scenes.begin(), scenes.end(), t->Owner()->GetScene());
            if (scene == scenes.end()) continue;
            path.push_back(t->GetSiblingIndex());
            path.push_back(static_cast<int>(scene - scenes.begin()));
            std::reverse(path.begin(), path.end());
            trees.emplace_back(std::move(path), c->Owner());
        }
        std::sort(trees.begin(), trees.end());
        // Two root canvases on one object would give equal entries, which sorting makes adjacent;
        // without this step the object's tree would be walked twice.
        trees.erase(std::unique(trees.begin(), trees.end()), trees.end());
        trees_.clear();
        for (const auto& [path, object] : trees) trees_.push_back(object);
        treesKey_ = std::move(treesKey);
    }
    raycastTree_.Refresh(trees_);
    Raycaster rc(screen, raycastTree_);
    for (const RaycastTree::Tree& tree : raycastTree_.Trees()) rc.VisitTree(tree);
    auto& hits = rc.Hits();
    // The reverse of the drawing order: overlays, then by camera depth; within a camera's pass
    // nearer canvases, then sorting order, then hierarchy order.
    auto key = [](const Hit& h) { return std::make_tuple(h.overlay, h.cameraDepth, -h.distance, h.sortingOrder, h.order); };
    // Sorted from the largest key down. Distance is negated so that nearer wins: at equal camera
    // depth, canvases 5 and 8 away give -5 and -8, and -5 comes first.
    std::stable_sort(hits.begin(), hits.end(), [&](const Hit& a, const Hit& b) { return key(a) > key(b); });
    std::vector<RaycastResult> out;
    out.reserve(hits.size());
    for (auto& h : hits) out.push_back(h.result);
    return out;
}

SceneObject* EventSystem::Raycast(const Vector2& screen) {
    auto all = RaycastAll(screen);
    return all.empty() ? nullptr : all.front().object;
}

bool EventSystem::IsPointerOverSceneObject(int finger) const {
    int frame = Time::FrameCount();
    for (const auto& [id, p] : pointers_) {
        if (finger >= 0 && id != finger) continue;
        if (!p.pressed && p.releasedFrame != frame) continue;
        SceneObject* hit = p.data.pointerCurrentRaycast.Get();
        if (hit && hit->ActiveInHierarchy()) return true;
    }
    return false;
}

const PointerEventData* EventSystem::PointerData(int finger) const {
    auto it = pointers_.find(finger);
    return it != pointers_.end() && it->second.pressed ? &it->second.data : nullptr;
}

void EventSystem::HandlePointer(const PointerEvent& e) {
    Vector2 pos(e.x, e.y);
    // Entries stay in the map after release, and std::map keeps this reference valid if a handler
    // brings in an event for another finger.
    Pointer& p = pointers_[e.finger];
    switch (e.kind) {
        case PointerEvent::Kind::Down:
            // A second press without a release in between first ends the old one at its last
            // position, so its targets still get the closing events due to them.
            if (p.pressed) Release(p, p.data.position);
            Press(p, e.finger, pos);
            break;
        case PointerEvent::Kind::Move:
            if (p.pressed) Move(p, pos);
            break;
        case PointerEvent::Kind::Up:
            if (p.pressed) Release(p, pos);
            break;
    }
}

void EventSystem::Press(Pointer& p, int finger, const Vector2& pos) {
    p.data = PointerEventData{};
    p.pressed = true;
    PointerEventData& d = p.data;
    d.pointerId = finger;
    d.position = d.pressPosition = pos;
    SceneObject* hit = Raycast(pos);
    d.pointerCurrentRaycast = hit;
    d.rawPointerPress = hit;
    d.eligibleForClick = true;
    if (!hit) return;
    // Targets are held by handle before any handler runs: a handler may destroy them.
    d.pointerEnter = PointerEvents::GetEventHandler<IPointerEnterHandler>(hit);
    if (SceneObject* enter = d.pointerEnter.Get())
        PointerEvents::Execute<IPointerEnterHandler>(enter, d, &IPointerEnterHandler::OnPointerEnter);
    hit = d.rawPointerPress.Get();
    if (!hit) return;
    SceneObject* down = PointerEvents::GetEventHandler<IPointerDownHandler>(hit);
    // Release sends a click only if this object is also the click handler found there. A down
    // handler on a child therefore keeps a click from reaching a parent that alone handles clicks.
    d.pointerPress = down ? down : PointerEvents::GetEventHandler<IPointerClickHandler>(hit);
    d.pointerDrag = PointerEvents::GetEventHandler<IDragHandler>(hit);
    if (down) PointerEvents::Execute<IPointerDownHandler>(down, d, &IPointerDownHandler::OnPointerDown);
}

void EventSystem::Move(Pointer& p, const Vector2& pos) {
    PointerEventData& d = p.data;
    d.delta = pos - d.position;
    d.position = pos;
    d.pointerCurrentRaycast = Raycast(pos);
    if (!d.pointerDrag.Get()) return;
    // Squares are compared to avoid a root. With the default threshold of 10, an offset of (6, 8)
    // gives 36 + 64 = 100 and begins the drag, as equality counts.
    if (!d.dragging && (pos - d.pressPosition).SqrMagnitude() >= dragThreshold_ * dragThreshold_) {
        d.dragging = true;
        PointerEvents::Execute<IBeginDragHandler>(d.pointerDrag.Get(), d, &IBeginDragHandler::OnBeginDrag);
        // A press target that is also the drag target skips this: it stays eligible for a click
        // and gets its pointer-up on release.
        if (!(d.pointerPress == d.pointerDrag)) {
            if (SceneObject* press = d.pointerPress.Get())
                PointerEvents::Execute<IPointerUpHandler>(press, d, &IPointerUpHandler::OnPointerUp);
            d.eligibleForClick = false;
            d.pointerPress = nullptr;
        }
    }
    // The move that begins a drag also sends the first drag event; the target is fetched again
    // since the begin handler may have destroyed it.
    if (d.dragging)
        if (SceneObject* drag = d.pointerDrag.Get()) PointerEvents::Execute<IDragHandler>(drag, d, &IDragHandler::OnDrag);
}

void EventSystem::Release(Pointer& p, const Vector2& pos) {
    PointerEventData& d = p.data;
    d.delta = pos - d.position;
    d.position = pos;
    SceneObject* hit = Raycast(pos);
    d.pointerCurrentRaycast = hit;
    if (SceneObject* press = d.pointerPress.Get())
        PointerEvents::Execute<IPointerUpHandler>(press, d, &IPointerUpHandler::OnPointerUp);
    // Fetched again after pointer-up, whose handler may have destroyed the press target. The null
    // test on press below matters, as a null press would otherwise equal a null click handler.
    SceneObject* press = d.pointerPress.Get();
    SceneObject* clickHandler = PointerEvents::GetEventHandler<IPointerClickHandler>(d.pointerCurrentRaycast.Get());
    if (press && d.eligibleForClick && press == clickHandler)
        PointerEvents::Execute<IPointerClickHandler>(press, d, &IPointerClickHandler::OnPointerClick);
    if (d.dragging)
        if (SceneObject* drag = d.pointerDrag.Get())
            PointerEvents::Execute<IEndDragHandler>(drag, d, &IEndDragHandler::OnEndDrag);
    if (SceneObject* enter = d.pointerEnter.Get())
        PointerEvents::ExecuteHierarchy<IPointerExitHandler>(enter, d, &IPointerExitHandler::OnPointerExit);
    // The targets are cleared so that nothing more is sent to them, while pointerCurrentRaycast
    // stays for IsPointerOverSceneObject, which still counts the finger during the frame of its
    // release.
    d.pointerPress = nullptr;
    d.pointerDrag = nullptr;
    d.pointerEnter = nullptr;
    d.dragging = false;
    d.eligibleForClick = false;
    p.pressed = false;
    p.releasedFrame = Time::FrameCount();
}

namespace {

template <class T> void Add(std::vector<Ref<T>>& list, T* item) {
    Ref<T> r(item);
    std::erase_if(list, [](const Ref<T>& x) { return !x; });
    if (std::find(list.begin(), list.end(), r) == list.end()) list.push_back(r);
}

template <class T> void Remove(std::vector<Ref<T>>& list, T* item) {
    Ref<T> r(item);
    std::erase_if(list, [&](const Ref<T>& x) { return x == r || !x; });
}

// Counts the transform itself too: 1 for a top object, 2 for its child, 0 for null.
int Depth(const Transform* t) {
    int d = 0;
    for (; t; t = t->Parent()) ++d;
    return d;
}

}  // namespace

void EventSystem::RegisterCanvas(Canvas* c) {
    Add(canvases_, c);
    ++registrations_;
}

void EventSystem::UnregisterCanvas(Canvas* c) {
    Remove(canvases_, c);
    ++registrations_;
}
void EventSystem::RegisterLayoutGroup(LayoutGroup* g) { Add(layoutGroups_, g); }
void EventSystem::UnregisterLayoutGroup(LayoutGroup* g) { Remove(layoutGroups_, g); }

EventSystem::PassInputs EventSystem::CurrentPassInputs() const {
    return {Transform::ChangeCount(),        Screen::SizeChangeCount(),     Camera::ViewChangeCount(),
            Object::DestroyedCount(),        registrations_,                Transform::HierarchyChangeCount(),
            SceneObject::ActivityChangeCount()};
}

void EventSystem::UpdateCanvases() {
    if (lastPassValid_ && CurrentPassInputs() == lastPass_) return;
    const uint64_t hierarchy = Transform::HierarchyChangeCount();
    const uint64_t activity = SceneObject::ActivityChangeCount();
    // A moved transform or resized screen alone leaves these three equal, so the known roots are
    // laid out again without a new search.
    if (registrations_ != rootsRegistrations_ || hierarchy != rootsHierarchy_ || activity != rootsActivity_) {
        roots_.clear();
        for (auto& r : canvases_)
            if (Canvas* c = r.Get(); c && c->IsActiveAndEnabled() && c->IsRootCanvas()) roots_.push_back(r);
        rootsRegistrations_ = registrations_;
        rootsHierarchy_ = hierarchy;
        rootsActivity_ = activity;
    }
    for (size_t i = 0; i < roots_.size(); ++i)
        if (Canvas* c = roots_[i].Get()) c->FollowScreen();
    // After the pass: laying a canvas out moves its rect, which the next pass need not follow.
    lastPass_ = CurrentPassInputs();
    lastPassValid_ = true;
}

void EventSystem::RebuildLayouts() {
    // Handles rather than pointers are queued, as one group's layout may destroy another before
    // its turn.
    std::vector<std::pair<int, Ref<LayoutGroup>>> order;
    for (auto& r : layoutGroups_)
        if (LayoutGroup* g = r.Get(); g && g->IsActiveAndEnabled()) order.emplace_back(Depth(g->GetTransform()), r);
    // Depth rises down the hierarchy, so a parent is laid out before its children; the stable sort
    // keeps registration order among equals.
    std::stable_sort(order.begin(), order.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (auto& [depth, r] : order)
        if (LayoutGroup* g = r.Get()) Engine::Guard("layout", g, [&] { g->LayoutNow(); });
}

void EventSystem::ProcessInput() { UpdateCanvases(); }

void EventSystem::Render() {
    UpdateCanvases();
    RebuildLayouts();
}

}  // namespace eng
