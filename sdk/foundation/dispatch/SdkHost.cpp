/*
 * Keeps the run's one host in a slot that the application fills and empties; the slot is read anew
 * on every call.
 */
#include "sdk/foundation/dispatch/SdkHost.h"

#include "platform/engine/core/RunState.h"
#include "platform/engine/scene/Ref.h"

namespace Quorvin::SDK {
namespace {
// The host of the run (see eng::RunState).
struct SdkHostState {
    eng::Ref<ISdkHost> current;
};
eng::Ref<ISdkHost>& Slot() { return eng::RunState<SdkHostState>().current; }
}  // namespace

ISdkHost* SdkHost::Current() { return Slot().Get(); }

IHostAdapter* SdkHost::Adapter() {
    ISdkHost* host = Slot().Get();
    return host ? host->HostAdapter() : nullptr;
}

void SdkHost::Provide(ISdkHost* host) { Slot() = host; }

void SdkHost::Withdraw(ISdkHost* host) {
    // A late withdrawal by an old host leaves its replacement in place.
    if (Slot().Get() == host) Slot().Reset();
}

}  // namespace Quorvin::SDK
