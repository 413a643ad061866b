quorvin_add_test(NAME test_engine_prefs SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/PreferencesTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PrefsCheckpointTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SharedPreferencesTest.cpp
  LIBS GTest::gtest_main
)
