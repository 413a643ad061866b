list(APPEND QUORVIN_SYSTEM_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/EntityUtils.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MainThreadDispatcher.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RealtimeTimer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SdkHost.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UserEngagement.cpp
)
