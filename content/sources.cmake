list(APPEND QUORVIN_CONTENT_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/Content.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FlightLayers.cpp
  ${CMAKE_CURRENT_LIST_DIR}/templates/CanonGameCanvas.cpp
  ${CMAKE_CURRENT_LIST_DIR}/templates/FlightBoosts.cpp
  ${CMAKE_CURRENT_LIST_DIR}/templates/FlightWorlds.cpp
  ${CMAKE_CURRENT_LIST_DIR}/scenes/AppBasicsScene.cpp
)
