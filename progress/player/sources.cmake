list(APPEND QUORVIN_SYSTEM_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/GameCurrencyType.cpp
  ${CMAKE_CURRENT_LIST_DIR}/JsonDateTime.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LockedState.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MergeSlotInfo.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ProgressReports.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UpgradeType.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UserData.cpp
)
