list(APPEND QUORVIN_SYSTEM_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/FirebaseHelper.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RemoteConfigValueExtensions.cpp
)
