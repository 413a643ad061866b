list(APPEND QUORVIN_SYSTEM_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/LuckyWheel.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MergeAlbumManager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MergeManager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UIFeverCompletePopup.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UIGameCompleteMessage.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UINoMoneyMessage.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UIOfflineEarning.cpp
)
