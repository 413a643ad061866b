quorvin_add_test(NAME test_video SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/VideoPlayerTest.cpp
)
