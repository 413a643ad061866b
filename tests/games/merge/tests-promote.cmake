quorvin_add_test(NAME test_games_merge_promote SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/UIPromoteRVTest.cpp
)
