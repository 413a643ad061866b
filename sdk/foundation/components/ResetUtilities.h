#pragma once
// One reset of the statics of the dispatcher, engagement timing, canvas roots and editor keys.

namespace Quorvin::SDK::Utilities {

/// Back to the start state: no queued actions or dispatcher instance, engagement not loaded and
/// without an advert source, no canvas roots or name index, no skip-button source (tests).
void ResetUtilitiesForTests();

}  // namespace Quorvin::SDK::Utilities
