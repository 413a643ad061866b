list(APPEND QUORVIN_CONTENT_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/FlowContent.cpp
  ${CMAKE_CURRENT_LIST_DIR}/scenes/AlbumScene.cpp
  ${CMAKE_CURRENT_LIST_DIR}/scenes/CanonGameScene.cpp
  ${CMAKE_CURRENT_LIST_DIR}/scenes/CommonUIScene.cpp
  ${CMAKE_CURRENT_LIST_DIR}/scenes/MainMenuScene.cpp
  ${CMAKE_CURRENT_LIST_DIR}/scenes/MergeScene.cpp
  ${CMAKE_CURRENT_LIST_DIR}/scenes/PetjumpGameScene.cpp
  ${CMAKE_CURRENT_LIST_DIR}/scenes/ScreenPlaceholder.cpp
)
