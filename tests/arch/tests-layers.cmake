quorvin_add_test(NAME test_arch_layers SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/LayeringTest.cpp
)
quorvin_add_test(NAME test_arch_statics SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/StaticsTest.cpp
)
