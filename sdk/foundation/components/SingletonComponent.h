#pragma once
// Base of a behaviour T with one instance, found or made on demand:
//   class Tracker : public SingletonComponent<Tracker> { ... };
// A T that overrides OnCreate must call SingletonComponent<T>::OnCreate() first. A second live T
// raises InvalidOperationException from its OnCreate. Main thread only.
#include <string>

#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/core/RunState.h"
#include "platform/engine/scene/GameBehaviour.h"
#include "platform/engine/scene/Ref.h"
#include "sdk/foundation/components/Exceptions.h"
#include "sdk/foundation/components/TypeName.h"

namespace Quorvin::SDK::Components::Common {

template <class T>
class SingletonComponent : public eng::GameBehaviour {
public:
    /// The live instance, or a new object named after T carrying a new T.
    static T* Instance() { return FindOrGenerateInstance(); }
    /// As Instance.
    static T* FindOrGenerateInstance() {
        if (T* live = Slot().Get()) return live;
        eng::SceneObject* object = eng::SceneObject::Create(Utilities::TypeName::Of<T>());
        T* made = object->AddComponent<T>();
        Slot() = made;
        return made;
    }

    /// Raises "<T>: static instance already exist [<object>]" when another T is live.
    void ValidateInstance() {
        T* live = Slot().Get();
        if (live && static_cast<SingletonComponent*>(live) != this)
            throw InvalidOperationException(Utilities::TypeName::Of<T>() + ": static instance already exist [" +
                                            Owner()->Name() + "]");
    }

    /// Logs "<T>: WakingUp [<object>]", validates and becomes the instance.
    void OnCreate() override {
        eng::Log::Info(Utilities::TypeName::Of<T>() + ": WakingUp [" + Owner()->Name() + "]");
        ValidateInstance();
        Slot() = dynamic_cast<T*>(this);
    }

private:
    // The instance of the run (see eng::RunState).
    struct Statics {
        eng::Ref<T> instance;
    };
    static eng::Ref<T>& Slot() { return eng::RunState<Statics>().instance; }
};

}  // namespace Quorvin::SDK::Components::Common
