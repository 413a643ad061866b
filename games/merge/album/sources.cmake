list(APPEND QUORVIN_SYSTEM_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/MergeAlbum.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MergeAlbumManager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ObjectRotator.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UISeriesProgressBar.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UIShowCreature.cpp
)
