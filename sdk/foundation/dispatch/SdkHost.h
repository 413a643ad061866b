#pragma once
// How the SDK foundation reaches the application without knowing the layers above it: the
// host adapter, a behaviour to run its frame-stepped tasks on, and the EU answers of the consent
// check. The advertising manager provides the host while it lives (Provide on creation,
// Withdraw on destruction); without one, Current() is none and callers take the neutral answer
// they document. The host is held by handle, so a destroyed one reads as none. Main thread.
#include "sdk/foundation/consent/EUStat.h"

namespace eng {
class GameBehaviour;
}

namespace Quorvin::SDK {

class IHostAdapter;

class ISdkHost {
public:
    virtual ~ISdkHost() = default;
    /// The host adapter, or none while the application has not placed one.
    virtual IHostAdapter* HostAdapter() const = 0;
    /// The behaviour the foundation starts its tasks on.
    virtual eng::GameBehaviour& TaskRunner() = 0;
    /// Whether the player counts as being in the EU for consent purposes.
    virtual GDPR::EUStat UserEUStatus() const = 0;
};

class SdkHost {
public:
    /// The host, or none.
    static ISdkHost* Current();
    /// The host adapter of the current host, or none.
    static IHostAdapter* Adapter();
    /// Makes host the current one.
    static void Provide(ISdkHost* host);
    /// Forgets host when it is the current one.
    static void Withdraw(ISdkHost* host);
};

}  // namespace Quorvin::SDK
