#pragma once

namespace content {

/// The layer of the common popups, drawn only by their camera.
inline constexpr int kCommonUILayer = 18;
inline constexpr const char* kCommonUILayerName = "CommonUI";
/// The popups' camera: above every screen's cameras (depth 6 at most), below the coin flights'
/// camera "CoinsVfxCam" (100).
inline constexpr const char* kCommonUICamera = "CommonUICam";
inline constexpr float kCommonUIDepth = 50;

/// The common-UI scene "QS_QmergeCommonUI": the popups every screen shares and the back key.
void RegisterCommonUIScene();

}  // namespace content
