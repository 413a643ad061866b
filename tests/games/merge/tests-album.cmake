quorvin_add_test(NAME test_games_merge_album SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/MergeAlbumTest.cpp
  LIBS quorvin_frontend)
