quorvin_add_test(NAME test_math_easing SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/AnimationCurveTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/EasingTest.cpp)
