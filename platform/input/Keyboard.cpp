/*
 * Answers static key queries from the KeyboardState held by the current engine's TouchSystem,
 * which is refreshed once per input step.
 */
#include "platform/input/Keyboard.h"

#include "platform/engine/core/Engine.h"
#include "platform/input/TouchSystem.h"

namespace eng {

namespace {

// Looked up on every call, so no pointer outlives its engine; callers turn null into false or
// empty text.
const KeyboardState* State() {
    Engine* engine = Engine::TryCurrent();
    return engine ? &engine->GetSystem<TouchSystem>().GetKeyboard() : nullptr;
}

}  // namespace

bool Keyboard::GetKey(const std::string& key) {
    const KeyboardState* s = State();
    return s && s->IsHeld(key);
}

bool Keyboard::GetKeyDown(const std::string& key) {
    const KeyboardState* s = State();
    return s && s->WasPressed(key);
}

std::string Keyboard::InputString() {
    const KeyboardState* s = State();
    return s ? s->TypedText() : std::string();
}

bool Keyboard::GetKeyUp(const std::string& key) {
    const KeyboardState* s = State();
    return s && s->WasReleased(key);
}

}  // namespace eng
