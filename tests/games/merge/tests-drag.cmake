quorvin_add_test(NAME test_games_merge_drag SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/MergeDragTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MergeServicesTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MergeBoardSceneTest.cpp
)
