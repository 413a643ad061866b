list(APPEND QUORVIN_SYSTEM_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/AdBanner.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AdManager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AdManagerAvailability.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AdManagerBanner.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AdManagerDebugUI.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AdManagerEvents.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AdManagerRules.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AdManagerShow.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AdTiming.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AppAdManagerDebugUI.cpp
)
