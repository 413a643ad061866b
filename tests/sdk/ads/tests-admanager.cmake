quorvin_add_test(NAME test_admanager SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/AdManagerPolicyTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AdManagerEventsTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/../../shell/ApplicationHelperTest.cpp
)
