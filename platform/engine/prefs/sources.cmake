list(APPEND QUORVIN_PLATFORM_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/DataFolderLock.cpp
  ${CMAKE_CURRENT_LIST_DIR}/KeyValueStore.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Preferences.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SharedPreferences.cpp
  ${CMAKE_CURRENT_LIST_DIR}/WalCheckpointer.cpp
)
