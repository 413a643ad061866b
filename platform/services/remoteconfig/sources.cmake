list(APPEND QUORVIN_PLATFORM_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/ConfigValue.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DesktopRemoteConfig.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RemoteConfigService.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RemoteConfigSource.cpp
)
