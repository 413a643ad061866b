quorvin_add_test(NAME test_appmanager SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/AppManagerStartupTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AppManagerAnalyticsTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AppBasicsRunTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StartupHelpersTest.cpp
)
add_dependencies(test_appmanager merge-game)
