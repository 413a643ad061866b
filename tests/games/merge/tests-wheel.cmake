quorvin_add_test(NAME test_games_merge_wheel SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/LuckyWheelTest.cpp
)
quorvin_add_test(NAME test_games_merge_bonus SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/BoardBonusTest.cpp
)
