list(APPEND QUORVIN_SYSTEM_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/AndroidBackHandler.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AndroidBackListener.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CameraStacker.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CommonUIManager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FlowManager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Screens.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TransitionPanel.cpp
)
