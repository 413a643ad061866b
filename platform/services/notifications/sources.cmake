list(APPEND QUORVIN_PLATFORM_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/DesktopNotifications.cpp
  ${CMAKE_CURRENT_LIST_DIR}/NotificationService.cpp
)
