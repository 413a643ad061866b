quorvin_add_test(NAME test_app_board_slots SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/BoardSlotsRunTest.cpp
  LIBS quorvin_frontend)
add_dependencies(test_app_board_slots merge-game)
quorvin_add_test(NAME test_app_board_play SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/BoardPlayTest.cpp
  LIBS quorvin_frontend)
add_dependencies(test_app_board_play merge-game seed-save)
