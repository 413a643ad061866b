quorvin_add_test(NAME test_games_merge_assemble SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/MergeAssembleTest.cpp
)
