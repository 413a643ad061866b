list(APPEND QUORVIN_SYSTEM_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/CanvasUtils.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ComponentFindExtensions.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ComponentLoggingExtensions.cpp
  ${CMAKE_CURRENT_LIST_DIR}/KeyConverter.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LeanLocalizedPartialText.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MoveTransform.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PrefsUtils.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SceneUtils.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ScreenUtils.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Texture2D.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TypeName.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Utf16.cpp
)
