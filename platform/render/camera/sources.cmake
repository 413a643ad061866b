list(APPEND QUORVIN_PLATFORM_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/Camera.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CameraBlend.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CameraBrain.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CameraRegistry.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CameraState.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ScreenProjection.cpp
  ${CMAKE_CURRENT_LIST_DIR}/VirtualCamera.cpp
)
