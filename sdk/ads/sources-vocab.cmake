list(APPEND QUORVIN_SYSTEM_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/AdFlow.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AdHelperExtensions.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AdManager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AdResult.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AdSegment.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AdType.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ApplicationHelperBase.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BannerPosition.cpp
  ${CMAKE_CURRENT_LIST_DIR}/HandleDuplicatedEvent.cpp
)
