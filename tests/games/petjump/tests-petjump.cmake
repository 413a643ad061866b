quorvin_add_test(NAME test_games_petjump SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/PetjumpRoundTest.cpp
)
