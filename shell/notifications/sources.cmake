list(APPEND QUORVIN_SYSTEM_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/NativeShare.cpp
  ${CMAKE_CURRENT_LIST_DIR}/NotificationsManager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RatingHelper.cpp
)
