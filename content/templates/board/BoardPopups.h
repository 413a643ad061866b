#pragma once
// The contents of the board's popups in the common-UI scene (no coins, fever result, offline
// earnings, game complete): each a template built inside its popup object, which also gets the
// popup's animator ("Close" ends in the event "OnHide") and a canvas group for its fades.
namespace content {

inline constexpr const char* kNoMoneyContent = "CommonUI/NoMoneyMessage";
inline constexpr const char* kFeverCompleteContent = "CommonUI/UIFeverCompletePopup";
inline constexpr const char* kOfflineEarningContent = "CommonUI/EarnedIdleCoinsPopUp";
inline constexpr const char* kGameCompleteContent = "CommonUI/GameCompleteMessage";

/// Registers the four templates.
void RegisterBoardPopups();

}  // namespace content
