#pragma once

namespace content {

/// The common-UI scene "QS_QmergeCommonUI": the popups every screen shares and the back key.
void RegisterCommonUIScene();

}  // namespace content
