quorvin_add_test(NAME test_games_merge_elements SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/CountDownEngineTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ElementViewsTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FlyCoinsEngineTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MergableElementTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MergeElementFactoryTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MergeObjectsPoolTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MergeSlotTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ObjectRotatorTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UILevelUpTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UIShowCreatureTest.cpp
)
