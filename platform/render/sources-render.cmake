list(APPEND QUORVIN_PLATFORM_SOURCES
     ${CMAKE_CURRENT_LIST_DIR}/Camera.cpp
     ${CMAKE_CURRENT_LIST_DIR}/CameraBlend.cpp
     ${CMAKE_CURRENT_LIST_DIR}/CameraBrain.cpp
     ${CMAKE_CURRENT_LIST_DIR}/CameraRegistry.cpp
     ${CMAKE_CURRENT_LIST_DIR}/CameraState.cpp
     ${CMAKE_CURRENT_LIST_DIR}/LineRenderer.cpp
     ${CMAKE_CURRENT_LIST_DIR}/Material.cpp
     ${CMAKE_CURRENT_LIST_DIR}/MeshFilter.cpp
     ${CMAKE_CURRENT_LIST_DIR}/MeshRenderer.cpp
     ${CMAKE_CURRENT_LIST_DIR}/ParticleSystem.cpp
     ${CMAKE_CURRENT_LIST_DIR}/Quality.cpp
     ${CMAKE_CURRENT_LIST_DIR}/Renderer.cpp
     ${CMAKE_CURRENT_LIST_DIR}/RenderPipelineSettings.cpp
     ${CMAKE_CURRENT_LIST_DIR}/Screen.cpp
     ${CMAKE_CURRENT_LIST_DIR}/Sprite.cpp
     ${CMAKE_CURRENT_LIST_DIR}/SpriteRenderer.cpp
     ${CMAKE_CURRENT_LIST_DIR}/VirtualCamera.cpp)
