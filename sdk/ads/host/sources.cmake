list(APPEND QUORVIN_SYSTEM_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/AdHelperExtensions.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ApplicationHelperBase.cpp
  ${CMAKE_CURRENT_LIST_DIR}/HandleDuplicatedEvent.cpp
)
