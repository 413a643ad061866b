/*
 * Computes boxes for a part from its size, pivot and transform, on each call and without caching.
 * Two of them wrap the eight turned corners, so they grow with rotation, while Bounds turns only
 * the centre and keeps the extents.
 */
#include "games/merge/elements/ChannelBounds.h"

#include "platform/engine/scene/Transform.h"

namespace {

template <class F> eng::Bounds AroundCorners(const eng::Vector3& pivot, const eng::Vector3& h, F&& toWorld) {
    eng::Bounds box;
    bool first = true;
    for (int i = 0; i < 8; ++i) {
        // The three bits of i choose the signs of x, y and z: i = 5 gives +x, -y, +z.
        const eng::Vector3 corner(pivot.x + (i & 1 ? h.x : -h.x), pivot.y + (i & 2 ? h.y : -h.y),
                                  pivot.z + (i & 4 ? h.z : -h.z));
        const eng::Vector3 p = toWorld(corner);
        // The box starts at the first corner, as a default box could wrongly take in the origin.
        if (first) box = eng::Bounds(p, eng::Vector3(0, 0, 0));
        else box.Encapsulate(p);
        first = false;
    }
    return box;
}

}  // namespace

// For example, size 2 at world scale 3 gives a half-size of 3.
eng::Vector3 ChannelBounds::HalfSize() const { return eng::Vector3::Scale(size, GetTransform()->LossyScale()) * 0.5f; }

eng::Bounds ChannelBounds::LocalBounds() const { return eng::Bounds(eng::Vector3(0, 0, 0), HalfSize() * 2.0f); }

eng::Bounds ChannelBounds::Bounds() const {
    const eng::Transform* t = GetTransform();
    return eng::Bounds(t->Position() + t->Rotation() * pivot, HalfSize() * 2.0f);
}

eng::Bounds ChannelBounds::GetCalculatedBounds(const eng::Quaternion& extraRotation) const {
    const eng::Transform* t = GetTransform();
    const eng::Quaternion rotation = t->Rotation();
    const eng::Vector3 position = t->Position();
    return AroundCorners(pivot, HalfSize(), [&](const eng::Vector3& c) { return rotation * (extraRotation * c) + position; });
}

eng::Bounds ChannelBounds::CalculatedBounds() const {
    const eng::Transform* t = GetTransform();
    return AroundCorners(pivot, HalfSize(), [&](const eng::Vector3& c) { return t->TransformPoint(c); });
}
