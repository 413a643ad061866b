/*
 * Reads the target through a handle each time, so a destroyed target just leaves the object where
 * it was.
 */
#include "shell/ui/FollowTransform.h"

void FollowTransform::SetTarget(eng::Transform* newTarget, std::optional<eng::Vector3> newOffset) {
    target = newTarget;
    if (newOffset) offset = *newOffset;
}

void FollowTransform::AfterUpdate() {
    eng::Transform* t = target.Get();
    if (!t) return;
    GetTransform()->SetPosition(t->Position() + offset);
}
