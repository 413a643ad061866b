#pragma once

namespace content {

/// The board scene "QS_Merge".
void RegisterMergeScene();

}  // namespace content
