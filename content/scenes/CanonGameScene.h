#pragma once

namespace content {

/// The flight game scene "QS_CanonGame".
void RegisterCanonGameScene();

}  // namespace content
