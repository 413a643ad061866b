list(APPEND QUORVIN_SYSTEM_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/PetjumpLevelSet.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PetjumpLevelSetJson.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PetjumpRoundData.cpp
)
