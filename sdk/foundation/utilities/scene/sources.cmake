list(APPEND QUORVIN_SYSTEM_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/GameUtilsAnimator.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GameUtilsAudio.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GameUtilsBounds.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GameUtilsCanvas.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GameUtilsCanvasGroup.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GameUtilsLabel.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GameUtilsLifetime.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GameUtilsLookup.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GameUtilsRendering.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GameUtilsScreen.cpp
)
