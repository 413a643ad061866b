list(APPEND QUORVIN_SYSTEM_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/CoinsClaimPopup.cpp
  ${CMAKE_CURRENT_LIST_DIR}/EarnedCoinsPopup.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PopupScreenPoint.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UIFeverCompletePopup.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UIGameCompleteMessage.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UILevelUp.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UINoMoneyMessage.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UIOfflineEarning.cpp
)
