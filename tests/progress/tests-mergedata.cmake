quorvin_add_test(NAME test_mergedata SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/MergeContentTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MergeEconomyTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MergeShippedDataTest.cpp
)
