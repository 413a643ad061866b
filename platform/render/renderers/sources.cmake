list(APPEND QUORVIN_PLATFORM_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/LineRenderer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MeshFilter.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MeshRenderer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ParticleSystem.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Renderer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RendererRegistry.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SpriteRenderer.cpp
)
