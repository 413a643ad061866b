quorvin_add_test(NAME test_app_board_slots SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/BoardSlotsRunTest.cpp
  LIBS quorvin_frontend)
add_dependencies(test_app_board_slots merge-game)
