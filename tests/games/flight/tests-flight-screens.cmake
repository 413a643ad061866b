quorvin_add_test(NAME test_games_flight_screens SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/ScreensPictureTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UpgradeScreenTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/WinMessageTest.cpp
  LIBS quorvin_frontend)
