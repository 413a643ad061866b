quorvin_add_test(NAME test_content_layout SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/LayoutCheckTest.cpp)
add_dependencies(test_content_layout merge-game seed-save)
