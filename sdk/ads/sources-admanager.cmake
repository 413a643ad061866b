list(APPEND QUORVIN_SYSTEM_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/AdManagerAvailability.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AdManagerEvents.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AdManagerRules.cpp
)
