#include "sdk/foundation/dispatch/SdkHost.h"

#include "platform/engine/scene/Ref.h"

namespace Quorvin::SDK {
namespace {
eng::Ref<ISdkHost> current;
}

ISdkHost* SdkHost::Current() { return current.Get(); }

IHostAdapter* SdkHost::Adapter() {
    ISdkHost* host = current.Get();
    return host ? host->HostAdapter() : nullptr;
}

void SdkHost::Provide(ISdkHost* host) { current = host; }

void SdkHost::Withdraw(ISdkHost* host) {
    if (current.Get() == host) current.Reset();
}

}  // namespace Quorvin::SDK
