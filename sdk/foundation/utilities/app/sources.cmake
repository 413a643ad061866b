list(APPEND QUORVIN_SYSTEM_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/GameUtilsDevice.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GameUtilsEditorKeys.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GameUtilsReset.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GameUtilsTiming.cpp
)
