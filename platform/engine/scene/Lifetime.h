#pragma once
// Destroying objects. Destroy is deferred to the end of the frame (optionally after a delay of
// scaled time); DestroyNow runs the destroy callbacks and frees at once.
namespace eng {

class Object;

/// Queues an object or component for destruction; a game object takes its descendants along.
void Destroy(Object* object, float delaySeconds = 0);
/// Destroys at once; only for the few places that cannot wait for the frame's end.
void DestroyNow(Object* object);

}  // namespace eng
