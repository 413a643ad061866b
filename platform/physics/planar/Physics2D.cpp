/*
 * Answers 2D point and circle queries by testing the colliders one by one. A query builds a circle
 * in world space, walks the live colliders of the current engine's Physics2DSystem in creation
 * order, drops those off the layer mask and gives the rest to ShapesOverlap2D. The pair queries
 * forward to the collider itself. Gravity is kept in per-run state, which Physics2DSystem reads on
 * each fixed step.
 */
#include "platform/physics/planar/Physics2D.h"

#include "platform/engine/core/Engine.h"
#include "platform/engine/core/RunState.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/physics/planar/Collider2D.h"
#include "platform/physics/planar/Physics2DSystem.h"

namespace eng {
namespace {

// The 2D gravity of one run: a fresh engine starts with the default.
struct RunGravity2D {
    Vector2 g = Physics2D::kDefaultGravity;
};

Vector2& GravityValue() { return RunState<RunGravity2D>().g; }

// Null without a current engine or while it has no 2D system; the queries then find nothing.
Physics2DSystem* World() {
    Engine* engine = Engine::TryCurrent();
    return engine ? engine->FindSystem<Physics2DSystem>() : nullptr;
}

template <class F> void ForEachOnLayers(int layerMask, F&& fn) {
    if (Physics2DSystem* world = World())
        world->ForEachLive([&](Collider2D& c) {
            if (LayerMask(layerMask).Contains(c.Owner()->Layer())) fn(c);
        });
}

// A negative radius makes the shape invalid, so it overlaps nothing; zero is valid and acts as a
// point.
WorldShape2D Circle(const Vector2& center, float radius) {
    WorldShape2D s;
    s.valid = radius >= 0;
    s.circle = true;
    s.center = center;
    s.radius = radius;
    return s;
}

}  // namespace

Vector2 Physics2D::Gravity() { return GravityValue(); }

void Physics2D::SetGravity(const Vector2& g) { GravityValue() = g; }

bool Physics2D::IsTouching(const Collider2D& a, const Collider2D& b) { return a.IsTouching(b); }

int Physics2D::OverlapCollider(const Collider2D& collider, const OverlapFilter2D& filter,
                               std::vector<Collider2D*>& results) {
    return collider.OverlapCollider(filter, results);
}

Collider2D* Physics2D::OverlapPoint(const Vector2& point, int layerMask) { return OverlapCircle(point, 0, layerMask); }

Collider2D* Physics2D::OverlapCircle(const Vector2& center, float radius, int layerMask) {
    WorldShape2D circle = Circle(center, radius);
    Collider2D* found = nullptr;
    ForEachOnLayers(layerMask, [&](Collider2D& c) {
        // The walk cannot be stopped early, so the check on found keeps the first hit and spares
        // later colliders the shape test.
        if (!found && ShapesOverlap2D(circle, c.GetWorldShape())) found = &c;
    });
    return found;
}

std::vector<Collider2D*> Physics2D::OverlapCircleAll(const Vector2& center, float radius, int layerMask) {
    WorldShape2D circle = Circle(center, radius);
    std::vector<Collider2D*> out;
    ForEachOnLayers(layerMask, [&](Collider2D& c) {
        if (ShapesOverlap2D(circle, c.GetWorldShape())) out.push_back(&c);
    });
    return out;
}

}  // namespace eng
