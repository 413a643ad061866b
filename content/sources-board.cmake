list(APPEND QUORVIN_CONTENT_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/BoardLayers.cpp
  ${CMAKE_CURRENT_LIST_DIR}/templates/AlbumTemplates.cpp
  ${CMAKE_CURRENT_LIST_DIR}/templates/BoardPopups.cpp
  ${CMAKE_CURRENT_LIST_DIR}/templates/BoardSlot.cpp
  ${CMAKE_CURRENT_LIST_DIR}/templates/BoardUi.cpp
  ${CMAKE_CURRENT_LIST_DIR}/templates/CreatureArt.cpp
  ${CMAKE_CURRENT_LIST_DIR}/templates/ElementTemplates.cpp
  ${CMAKE_CURRENT_LIST_DIR}/templates/GearArt.cpp
  ${CMAKE_CURRENT_LIST_DIR}/templates/MeshArt.cpp
)
