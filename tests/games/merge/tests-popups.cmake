quorvin_add_test(NAME test_games_merge_popups SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/MergePopupsTest.cpp
)
