list(APPEND QUORVIN_CONTENT_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/Content.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FlightLayers.cpp
  ${CMAKE_CURRENT_LIST_DIR}/scenes/AppBasicsScene.cpp
  ${CMAKE_CURRENT_LIST_DIR}/templates/UiBuilder.cpp
)
