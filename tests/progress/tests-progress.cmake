quorvin_add_test(NAME test_progress SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/GameCurrencyTypeTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MergeSlotInfoTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UserDataTest.cpp
)
