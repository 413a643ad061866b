quorvin_add_test(NAME test_sdk_utilities SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/ComponentExtensionsTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ComponentLoggingTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/EntityUtilsTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GameUtilsDatesTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GameUtilsListsTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GameUtilsLookupTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GameUtilsMathsTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GameUtilsPresentationTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GameUtilsResetTest.cpp
)
