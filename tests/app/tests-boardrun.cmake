quorvin_add_test(NAME test_app_board_slots SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/BoardSlotsRunTest.cpp
  LIBS quorvin_frontend)
add_dependencies(test_app_board_slots merge-game)
quorvin_add_test(NAME test_app_board_play SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/BoardPlayTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PurchaseRunTest.cpp
  LIBS quorvin_frontend)
add_dependencies(test_app_board_play merge-game seed-save)
quorvin_add_test(NAME test_app_back_key SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/BackKeyRunTest.cpp
  LIBS quorvin_frontend)
add_dependencies(test_app_back_key merge-game seed-save)
quorvin_add_test(NAME test_app_window_advert SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/WindowAdvertRunTest.cpp
  LIBS quorvin_frontend)
add_dependencies(test_app_window_advert merge-game merge-game-window seed-save)
quorvin_add_test(NAME test_app_screen_fit SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/ScreenFitRunTest.cpp
  LIBS quorvin_frontend)
add_dependencies(test_app_screen_fit merge-game merge-game-window seed-save)
quorvin_add_test(NAME test_app_two_runs SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/TwoRunsTest.cpp)
