#pragma once
// State of one run that a class keeps behind its static members (its instance, registries,
// counters of the run): one T per engine, made on first use and destroyed with the engine, so a
// fresh engine starts a fresh world. Without a running engine (a plain unit test of a class),
// the state of the thread is used instead.
#include "platform/engine/core/Engine.h"
#include "platform/engine/core/EngineSystem.h"

namespace eng {

template <class T>
class RunStateSystem : public EngineSystem {
public:
    T value;
};

template <class T>
T& RunState() {
    if (Engine* engine = Engine::TryCurrent()) return engine->GetSystem<RunStateSystem<T>>().value;
    thread_local T outside;  // only while no engine runs
    return outside;
}

}  // namespace eng
