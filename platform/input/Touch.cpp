/*
 * Forwards static calls to the current engine's TouchSystem, and queues simulated pointer events
 * in its InputQueue. Queries go through TrySystem and give an empty answer without an engine,
 * while calls that change or subscribe to something mostly go through System, which needs one.
 * Simulated events take effect only when the next input step drains the queue, whereas injected
 * fingers are listed at once.
 */
#include "platform/input/Touch.h"

#include "platform/engine/core/Engine.h"
#include "platform/engine/core/InputQueue.h"
#include "platform/input/TouchSystem.h"
#include "platform/render/display/Screen.h"

namespace eng {

namespace {

TouchSystem* TrySystem() {
    Engine* engine = Engine::TryCurrent();
    return engine ? &engine->GetSystem<TouchSystem>() : nullptr;
}

void Queue(PointerEvent::Kind kind, int index, const Vector2& screen) {
    Engine::Current().GetSystem<InputQueue>().Push(PointerEvent{kind, index, screen.x, screen.y});
}

}  // namespace

// At 320 dpi the factor is 160 / 320 = 0.5, so 20 pixels are 10 scaled units. The check also
// avoids dividing by zero.
float Touch::ScalingFactor() {
    const float dpi = Screen::Dpi();
    return dpi > 0.0f ? kReferenceDpi / dpi : 1.0f;
}

TouchSystem& Touch::System() { return Engine::Current().GetSystem<TouchSystem>(); }

void Touch::SetUiHooks(UiPointerHooks hooks) { System().SetUiHooks(std::move(hooks)); }

bool Touch::IsPointOverGui(const Vector2& screen) {
    TouchSystem* s = TrySystem();
    return s && s->IsPointOverGui(screen);
}

FingerEvent& Touch::OnFingerDown() { return System().OnFingerDown(); }
FingerEvent& Touch::OnFingerUpdate() { return System().OnFingerUpdate(); }
FingerEvent& Touch::OnFingerUp() { return System().OnFingerUp(); }
FingerEvent& Touch::OnFingerTap() { return System().OnFingerTap(); }

std::vector<const Finger*> Touch::GetFingers(bool ignoreStartedOverGui, bool ignoreIsOverGui) {
    TouchSystem* s = TrySystem();
    return s ? s->GetFingers(ignoreStartedOverGui, ignoreIsOverGui) : std::vector<const Finger*>{};
}

const Finger* Touch::FindFinger(int index) {
    TouchSystem* s = TrySystem();
    return s ? s->FindFinger(index) : nullptr;
}

const Finger* Touch::InjectFinger(int index, const Vector2& screen) { return System().InjectFinger(index, screen); }

// Without an engine there is no finger to drop, so this does nothing instead of throwing.
void Touch::DropInjectedFinger(int index) {
    if (TouchSystem* s = TrySystem()) s->DropInjectedFinger(index);
}

void Touch::SimulateDown(int index, const Vector2& screen) {
    System();  // so the queue is drained from the next frame on
    Queue(PointerEvent::Kind::Down, index, screen);
}

void Touch::SimulateMove(int index, const Vector2& screen) {
    // As in SimulateDown, this makes sure the system that drains the queue exists.
    System();
    Queue(PointerEvent::Kind::Move, index, screen);
}

void Touch::SimulateUp(int index, const Vector2& screen) {
    System();
    Queue(PointerEvent::Kind::Up, index, screen);
}

}  // namespace eng
