quorvin_add_test(NAME test_games_flight SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/FlightBodyTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FlightCrashTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FlightDebugScreenTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FlightManagerTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FlightPrizeTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FlightSceneTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FlightSimulationTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FlightStatsTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LaunchMachineLineTest.cpp
)
quorvin_add_test(NAME test_games_flight_script SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/FlightFrameRateRunTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FlightScriptRunTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FlightToolsRunTest.cpp
)
add_dependencies(test_games_flight_script merge-game)
add_dependencies(test_games_flight_script seed-save)
