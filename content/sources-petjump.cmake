list(APPEND QUORVIN_CONTENT_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/templates/PetjumpBars.cpp
  ${CMAKE_CURRENT_LIST_DIR}/templates/PetjumpPopups.cpp
)
