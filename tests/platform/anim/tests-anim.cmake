quorvin_add_test(NAME test_anim SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/AnimatorTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TweenTest.cpp
)
